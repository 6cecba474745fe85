# A private desktop for end-to-end checks of the real program: an X server (Xvfb) on a free
# display with a window manager (openbox), a scratch home folder, and helpers to wait for and
# look at windows. Source it, then call desktop_start; everything it started ends with the script.
set -euo pipefail

desktop_pids=()
desktop_home=""

desktop_stop() {
    local pid
    for pid in "${desktop_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${desktop_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -z "$desktop_home" ] || rm -rf "$desktop_home"
}
trap desktop_stop EXIT

# desktop_start WIDTHxHEIGHT: an X server of that size with a window manager, a scratch HOME.
desktop_start() {
    local size=$1 display_file
    desktop_home=$(mktemp -d)
    display_file="$desktop_home/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$display_file" 2>/dev/null &
    desktop_pids+=($!)
    local tries=0
    until [ -s "$display_file" ]; do
        sleep 0.1
        ((++tries < 300)) || { echo "Xvfb did not start" >&2; return 1; }
    done
    export DISPLAY=":$(head -n 1 "$display_file")"
    export HOME="$desktop_home/home"
    mkdir -p "$HOME"
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME DIMMETRIC_REGISTRY_DIR QT_QPA_PLATFORM
    # The window manager keeps its own files outside the home folder the checks look at.
    XDG_CACHE_HOME="$desktop_home/wm-cache" openbox --sm-disable >/dev/null 2>&1 &
    desktop_pids+=($!)
    tries=0
    # Ready once it has announced itself and the free area of the screen (which a check may then
    # change to stand for a panel without the window manager writing over it).
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
        xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='; do
        sleep 0.1
        ((++tries < 300)) || { echo "the window manager did not start" >&2; return 1; }
    done
}

# desktop_wait_window TITLE [SECONDS]: prints the id of the first visible window of that title.
desktop_wait_window() {
    local title=$1 seconds=${2:-20} tries=0 id
    while :; do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
        [ -z "$id" ] || { echo "$id"; return 0; }
        sleep 0.1
        ((++tries < seconds * 10)) || { echo "no window \"$title\"" >&2; return 1; }
    done
}

# desktop_frame WINDOW: prints "X Y WIDTH HEIGHT" of the window manager's frame around the window
# (the window's ancestor that is a child of the root window, its border included), in screen
# pixels; the window itself when it has no frame.
desktop_frame() {
    local id=$1 root parent depth=0
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while parent=$(xwininfo -tree -id "$id" | awk '/Parent window id:/ {print $4}') &&
        [ -n "$parent" ] && [ "$parent" != "$root" ] && ((++depth < 10)); do
        id=$parent
    done
    xwininfo -id "$id" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} /Border width:/ {b = $3}
        END {print x - b, y - b, w + 2 * b, h + 2 * b}'
}

# desktop_private_mounts SCRIPT ARGS...: as root, runs the script again in a mount namespace of
# its own, so that what it mounts is seen by it alone and goes with it; otherwise returns.
desktop_private_mounts() {
    [ "$(id -u)" -eq 0 ] && [ -z "${DESKTOP_PRIVATE_MOUNTS:-}" ] || return 0
    DESKTOP_PRIVATE_MOUNTS=1 exec unshare --mount --propagation private bash "$@"
}

# desktop_run_and_quit PROGRAM TITLE [AFTER_QUIT]: starts the program, quits it with Ctrl+Q once
# its window shows, runs the command AFTER_QUIT (if any) at once, and waits up to 20 s for the
# program to end.
desktop_run_and_quit() {
    local program=$1 title=$2 after=${3:-} pid window tries=0
    "$program" >/dev/null 2>&1 &
    pid=$!
    window=$(desktop_wait_window "$title")
    xdotool windowactivate --sync "$window"
    xdotool key --clearmodifiers ctrl+q
    [ -z "$after" ] || $after
    while kill -0 "$pid" 2>/dev/null; do
        sleep 0.1
        ((++tries < 200)) || { echo "the program did not end" >&2; return 1; }
    done
}

# desktop_portable PROGRAM: a portable copy of the program, $portable/dimmetric, outside the home
# folder, asking no server for updates; its window's title is $title. After desktop_start.
desktop_portable() {
    export DIMMETRIC_SERVER=127.0.0.1:9
    title="Dimmetric v1.23.0.47"
    portable="$desktop_home/portable"
    mkdir -p "$portable"
    cp "$1" "$portable/dimmetric"
}

# desktop_title_becomes WINDOW TITLE: waits until the window's title is TITLE.
desktop_title_becomes() {
    local tries=0
    until [ "$(xdotool getwindowname "$1")" = "$2" ]; do
        sleep 0.1
        ((++tries < 100)) || { echo "title \"$(xdotool getwindowname "$1")\", not \"$2\"" >&2; return 1; }
    done
}

# desktop_ends PID: waits up to 20 s for the process (a child of the script) to end.
desktop_ends() {
    local pid=$1 tries=0
    while kill -0 "$pid" 2>/dev/null; do
        sleep 0.1
        ((++tries < 200)) || { echo "process $pid did not end" >&2; return 1; }
    done
    wait "$pid" || true
}

# desktop_language_dialog WINDOW TITLES: opens "Options", "Language" of the main window and
# prints the id of the dialog, whose title is one of TITLES (an extended regular expression),
# once it shows.
desktop_language_dialog() {
    local main=$1 titles=$2 dialog tries=0
    xdotool windowactivate --sync "$main" >/dev/null
    # "Options" in the menu bar, then its second entry: Language.
    xdotool mousemove --window "$main" 55 10 click 1
    sleep 0.5
    xdotool key Down Down Return
    # The dialog's window exists from the start, hidden: wait until it shows.
    dialog=$(xdotool search --name "^(${titles})\$" | head -n 1)
    until xwininfo -id "$dialog" | grep -q IsViewable; do
        sleep 0.1
        ((++tries < 100)) || { echo "the Language dialog did not show" >&2; return 1; }
    done
    echo "$dialog"
}
