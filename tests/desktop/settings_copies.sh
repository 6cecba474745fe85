# An installed copy and portable copies of the real program, each with its own settings: the
# installed copy's chosen language outlives a portable copy run after it and one run at the same
# time, and three portable copies in different folders, started together and closed in two
# different orders, each write only their own choice into their settings.ini. A portable copy
# killed while it runs leaves nothing behind once a later run closes, not even the temporary file
# of a write of settings.ini cut short. $1: the program, $2: the language file writer.
source "$(dirname "$0")/desktop_session.sh"
program=$1
write_language_file=$2
desktop_start 1280x1024
export DIMMETRIC_SERVER=127.0.0.1:9
title="Dimmetric v1.23.0.47"
hive="$HOME/.config/dimmetric/registry/user.reg"

# copy_in FOLDER: the program with German, French and Italian language files in FOLDER.
copy_in() {
    mkdir -p "$1"
    cp "$program" "$1/dimmetric"
    "$write_language_file" "$1" 0407 Deutsch "LangDlg=Sprache" >/dev/null
    "$write_language_file" "$1" 040C Francais "LangDlg=Langue" >/dev/null
    "$write_language_file" "$1" 0410 Italiano "LangDlg=Lingua" >/dev/null
}

# start EXE: starts the program and waits for its window; its process id is then in $started.
start() {
    "$1" >/dev/null 2>&1 &
    started=$!
    local tries=0
    until xdotool search --onlyvisible --pid "$started" --name "^${title}\$" >/dev/null 2>&1; do
        sleep 0.1
        ((++tries < 300)) || { echo "no window of $1" >&2; return 1; }
    done
}

# close PID: ends the program as a session's end does (as "File", "Quit") and waits for it.
close() {
    kill -TERM "$1"
    desktop_ends "$1"
}

status=0
fail() { echo "$*" >&2; status=1; }

# lng_of FILE: the language choice that settings.ini FILE holds, "none" without one.
lng_of() { sed -n 's/^lng=\([0-9-]*\)\r\?$/\1/p' "$1" 2>/dev/null | grep . || echo none; }

# expect_lng COPY CHOICE: the copy's settings.ini holds that choice (decimal) and nothing else.
expect_lng() {
    local ini="$desktop_home/$1/settings.ini"
    [ "$(lng_of "$ini")" = "$2" ] || fail "$1: settings.ini holds lng $(lng_of "$ini"), not $2"
    if [ "$2" = none ]; then
        [ ! -s "$ini" ] || fail "$1: settings.ini holds settings of another copy: $(cat "$ini")"
    else
        [ "$(grep -c '=' "$ini")" = 1 ] || fail "$1: settings.ini holds more: $(cat "$ini")"
    fi
}

# expect_installed_choice WHEN: the installed copy's hive still holds French and its own path.
expect_installed_choice() {
    grep -qi '^"lng"=dword:0000040c' "$hive" 2>/dev/null ||
        fail "$1: the installed copy's choice is gone: $(cat "$hive" 2>/dev/null)"
    grep -q "^\"Dimmetric\"=\"$desktop_home/usr/bin/dimmetric\"" "$hive" 2>/dev/null ||
        fail "$1: the installed copy's path is gone: $(cat "$hive" 2>/dev/null)"
}

# A portable copy killed while it runs; a second run that closes leaves nothing in the home folder
# and removes the temporary file a write of settings.ini killed at the close left.
copy_in "$desktop_home/killed"
printf '[Settings_DWORD]\r\nlng=1031\r\n' >"$desktop_home/killed/settings.ini"
start "$desktop_home/killed/dimmetric"
kill -KILL "$started"
wait "$started" 2>/dev/null || true
touch "$desktop_home/killed/.settings.ini.999999999-1-1.tmp"
start "$desktop_home/killed/dimmetric"
close "$started"
[ ! -e "$HOME/.config/dimmetric" ] || fail "a killed run left: $(find "$HOME/.config/dimmetric")"
[ -z "$(find "$desktop_home/killed" -name '.settings.ini.*')" ] ||
    fail "a killed write of settings.ini left: $(find "$desktop_home/killed" -name '.settings.ini.*')"
expect_lng killed 1031

# The installed copy: a machine hive with its uninstall entry beside its bin folder, French chosen.
copy_in "$desktop_home/usr/bin"
mkdir -p "$desktop_home/usr/share/dimmetric"
printf '%s\n' 'WINE REGISTRY Version 2' ';; All keys relative to \\Machine' '#arch=win64' '' \
    '[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Dimmetric]' \
    '"DisplayName"="Brackenway Dimmetric"' >"$desktop_home/usr/share/dimmetric/system.reg"
mkdir -p "$(dirname "$hive")"
printf '%s\n' 'WINE REGISTRY Version 2' ';; All keys relative to \\User\\S-1-5-21-0-0-0-1000' \
    '#arch=win64' '' '[SOFTWARE\\Brackenway\\Dimmetric] 1700000000' '"lng"=dword:0000040c' >"$hive"
start "$desktop_home/usr/bin/dimmetric"
close "$started"
expect_installed_choice "the installed copy's own run"

# A portable copy run after the installed one.
copy_in "$desktop_home/after"
printf '[Settings_DWORD]\r\nlng=1031\r\n' >"$desktop_home/after/settings.ini"
start "$desktop_home/after/dimmetric"
close "$started"
expect_installed_choice "a portable copy run after it"
expect_lng after 1031

# A portable copy run while the installed one runs.
copy_in "$desktop_home/alongside"
printf '[Settings_DWORD]\r\nlng=1040\r\n' >"$desktop_home/alongside/settings.ini"
start "$desktop_home/usr/bin/dimmetric"
installed=$started
start "$desktop_home/alongside/dimmetric"
close "$started"
close "$installed"
expect_installed_choice "a portable copy run at the same time"
expect_lng alongside 1040

# Three portable copies in different folders, one without settings.ini, closed in two orders.
copy_in "$desktop_home/one"
copy_in "$desktop_home/two"
copy_in "$desktop_home/three"
printf '[Settings_DWORD]\r\nlng=1031\r\n' >"$desktop_home/one/settings.ini"
printf '[Settings_DWORD]\r\nlng=1040\r\n' >"$desktop_home/two/settings.ini"
for order in "one two three" "three one two"; do
    declare -A pids=()
    for copy in one two three; do
        start "$desktop_home/$copy/dimmetric"
        pids[$copy]=$started
    done
    for copy in $order; do close "${pids[$copy]}"; done
    expect_lng one 1031
    expect_lng two 1040
    expect_lng three none
    expect_installed_choice "three portable copies closed in the order $order"
done
[ ! -e "$HOME/.config/dimmetric/unsaved" ] || fail "settings kept although every save succeeded"
exit $status
