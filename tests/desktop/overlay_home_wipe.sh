# A home folder on an overlay whose layers lie on other file systems than the overlay (as on a
# live system), where files report their layer's device and folders the overlay's: a portable
# copy's close wipes its data folder there as on a plain disk, and still leaves a folder mounted
# inside alone. Needs root to mount, in a mount namespace of its own: skipped (77) otherwise.
source "$(dirname "$0")/desktop_session.sh"
[ "$(id -u)" -eq 0 ] || { echo "skipped: mounting needs root"; exit 77; }
desktop_private_mounts "$0" "$@"
program=$1
desktop_start 1280x1024
desktop_portable "$program"

layers="$desktop_home/layers"
data="$HOME/.local/share/Brackenway/Dimmetric"
mkdir -p "$layers/lower" "$layers/upper"

unmount_then_stop() {
    local mounted
    for mounted in "$data/mounted" "$HOME" "$layers/upper" "$layers/lower"; do
        umount -l "$mounted" 2>/dev/null || true
    done
    desktop_stop
}
trap unmount_then_stop EXIT
# Each layer on a file system of its own; the lower one holds an older data folder.
mount -t tmpfs lower "$layers/lower" && mount -t tmpfs upper "$layers/upper" ||
    { echo "skipped: cannot mount"; exit 77; }
mkdir -p "$layers/upper/files" "$layers/upper/work" "$layers/lower/.local/share/Brackenway/Dimmetric/old"
echo old >"$layers/lower/.local/share/Brackenway/Dimmetric/old/notes.txt"
echo old >"$layers/lower/.local/share/Brackenway/Dimmetric/old.txt"
mount -t overlay overlay -o "lowerdir=$layers/lower,upperdir=$layers/upper/files,workdir=$layers/upper/work" \
    "$HOME" || { echo "skipped: cannot mount an overlay"; exit 77; }
[ "$(stat -c %d "$data/old.txt")" != "$(stat -c %d "$data")" ] ||
    { echo "skipped: the overlay's files report its own device"; exit 77; }

status=0
# Nothing mounted inside: all goes, as on a plain disk.
echo new >"$data/new.txt"
desktop_run_and_quit "$portable/dimmetric" "$title"
[ ! -e "$HOME/.local/share/Brackenway" ] ||
    { echo "the data folder stayed:" >&2; find "$HOME/.local/share/Brackenway" >&2; status=1; }

# A folder mounted inside stays with its files, and the log names it alone.
mkdir -p "$data/mounted"
echo new >"$data/new.txt"
mount -t tmpfs theirs "$data/mounted"
echo theirs >"$data/mounted/theirs.txt"
desktop_run_and_quit "$portable/dimmetric" "$title"
[ "$(cat "$data/mounted/theirs.txt" 2>/dev/null)" = theirs ] || { echo "lost the mounted file" >&2; status=1; }
[ "$(ls -A "$data")" = "$(printf 'Dimmetric.log\nmounted')" ] ||
    { echo "the wipe left:" >&2; ls -A "$data" >&2; status=1; }
[ "$(grep -c "Left in place" "$data/Dimmetric.log")" -eq 1 ] &&
    grep -q "Left in place, on another file system : $data/mounted/" "$data/Dimmetric.log" ||
    { echo "the log does not name the mounted folder alone:" >&2; grep "Left" "$data/Dimmetric.log" >&2; status=1; }
exit $status
