#!/usr/bin/env bash
# The real program on a real X server under a home folder whose name is not UTF-8 (a Latin-1 byte):
# the text export and "Open log file" hand the desktop's opener (a stand-in xdg-open that records
# its arguments) the file: address of the very file written, its bytes percent-encoded.
# Usage: open_written_files.sh <path of the built dimmetric>
source "$(dirname "$0")/desktop_session.sh"

program=$1
sample="$(dirname "$0")/../../samples/gaming-desktop-ddr5.bin"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

desktop_start 1280x1024
export HOME="$desktop_home/j"$'\xe9'"r"$'\xf4'"me"
mkdir -p "$HOME" "$desktop_home/bin"
opened="$desktop_home/opened"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$opened" >"$desktop_home/bin/xdg-open"
chmod +x "$desktop_home/bin/xdg-open"
export PATH="$desktop_home/bin:$PATH"
data="$HOME/.local/share/Brackenway/Dimmetric"
address="file://$desktop_home/j%E9r%F4me/.local/share/Brackenway/Dimmetric"

DIMMETRIC_SERVER=127.0.0.1:9 DIMMETRIC_SMBIOS=$sample "$program" >/dev/null 2>&1 &
desktop_pids+=($!)
main=$(desktop_wait_window "Dimmetric v1.23.0.47" 30)

# expect_opened LINE FILE: the opener's last argument becomes LINE, and FILE is on the disk.
expect_opened() {
    local tries=0
    until [ -f "$opened" ] && [ "$(tail -n 1 "$opened")" = "$1" ]; do
        sleep 0.1
        ((++tries < 100)) || fail "the opener was given \"$(tail -n 1 "$opened" 2>/dev/null)\", not \"$1\""
    done
    [ -f "$2" ] || fail "no file $2"
}

xdotool windowactivate --sync "$main"
# "Options" in the menu bar, "Export", then its first entry: Text.
xdotool mousemove --window "$main" 55 10 click 1
sleep 0.5
xdotool key Down Right Return
expect_opened "$address/export.txt" "$data/export.txt"

xdotool windowactivate --sync "$main"
xdotool key ctrl+l
expect_opened "$address/Dimmetric.log" "$data/Dimmetric.log"
echo "PASS"
