# A portable copy of the real program whose folder turns read-only (a read-only bind mount) before
# it closes: the close says once that the settings could not be saved, the log names the file and
# the reason, and the next start shows the language chosen, not the one of the older settings.ini.
# Once the folder can be written again, a close saves the choice and leaves nothing in the home
# folder. Needs root to mount: skipped (77) otherwise, or when the mount cannot be made.
# $1: the program, $2: the language file writer.
source "$(dirname "$0")/desktop_session.sh"
program=$1
write_language_file=$2
[ "$(id -u)" -eq 0 ] || { echo "skipped: mounting needs root"; exit 77; }
desktop_start 1280x1024
export DIMMETRIC_SERVER=127.0.0.1:9
title="Dimmetric v1.23.0.47"

app="$desktop_home/app"
mkdir -p "$app"
cp "$program" "$app/dimmetric"
"$write_language_file" "$app" 0407 Deutsch "LangDlg=Sprache" >/dev/null
"$write_language_file" "$app" 040C Francais "LangDlg=Langue" >/dev/null
printf '[Settings_DWORD]\r\nlng=1031\r\n' >"$app/settings.ini"

# Unmounted before the scratch folders go.
unmount_then_stop() {
    umount "$app" 2>/dev/null || umount -l "$app" 2>/dev/null || true
    desktop_stop
}
trap unmount_then_stop EXIT

# start: starts the copy and waits for its window, $started its process, $main its window.
start() {
    "$app/dimmetric" >/dev/null 2>&1 &
    started=$!
    main=$(desktop_wait_window "$title" 30)
}

# language_dialog: opens the Language dialog of the copy's window; its id is then in $dialog.
language_dialog() { dialog=$(desktop_language_dialog "$main" "Language|Sprache|Langue"); }

status=0
fail() { echo "$*" >&2; status=1; }

# The older settings.ini says German; French is chosen (the list's first entry).
start
language_dialog
desktop_title_becomes "$dialog" Sprache
xdotool mousemove --window "$dialog" 100 $((19 + 16)) click 1
desktop_title_becomes "$dialog" Langue

# The program's folder turns read-only; the close tells the user, once.
mount --bind "$app" "$app" 2>/dev/null || { echo "skipped: cannot bind-mount"; exit 77; }
mount -o remount,ro,bind "$app" 2>/dev/null || { echo "skipped: cannot remount read-only"; exit 77; }
kill -TERM "$started"
warning=$(desktop_wait_window Warning 20)
sleep 0.5
[ "$(xdotool search --onlyvisible --name '^Warning$' | grep -c .)" = 1 ] || fail "more than one warning"
xdotool windowactivate --sync "$warning" >/dev/null 2>&1 || true
xdotool key --clearmodifiers Return
desktop_ends "$started"
log="$HOME/.local/share/Brackenway/Dimmetric/Dimmetric.log"
grep -q "The settings could not be saved to $app/settings.ini: .*Read-only file system" "$log" 2>/dev/null ||
    fail "the log does not name the failed save: $(cat "$log" 2>/dev/null)"
[ "$(sed -n 's/^lng=\([0-9]*\)\r$/\1/p' "$app/settings.ini")" = 1031 ] || fail "settings.ini changed"

# The next start, the folder still read-only: French, not the older file's German.
start
language_dialog
desktop_title_becomes "$dialog" Langue || fail "the next start does not show the choice made"
mount -o remount,rw,bind "$app"
kill -TERM "$started"
desktop_ends "$started"
[ -z "$(xdotool search --onlyvisible --name '^Warning$' 2>/dev/null)" ] || fail "a warning after a save"

# Writable again: the choice is saved and the home folder keeps nothing of the copy.
[ "$(sed -n 's/^lng=\([0-9]*\)\r$/\1/p' "$app/settings.ini")" = 1036 ] ||
    fail "settings.ini does not hold the choice: $(cat "$app/settings.ini")"
[ ! -e "$HOME/.config/dimmetric" ] || fail "left behind: $(find "$HOME/.config/dimmetric")"
[ ! -e "$HOME/.local/share/Brackenway" ] || fail "left behind: $(find "$HOME/.local/share/Brackenway")"
exit $status
