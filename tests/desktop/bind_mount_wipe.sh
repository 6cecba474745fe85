# A folder bind-mounted inside a portable copy's data folder outlives the copy's close with every
# file in it, and the log kept in the data folder names it. Needs root to mount, in a mount
# namespace of its own: skipped (77) otherwise, or when the mount cannot be made.
source "$(dirname "$0")/desktop_session.sh"
program=$1
[ "$(id -u)" -eq 0 ] || { echo "skipped: mounting needs root"; exit 77; }
desktop_private_mounts "$0" "$@"
desktop_start 1280x1024
desktop_portable "$program"

data="$HOME/.local/share/Brackenway/Dimmetric"
elsewhere="$desktop_home/elsewhere"
mkdir -p "$data/mounted" "$elsewhere/inner"
echo precious >"$elsewhere/file.txt"
echo precious >"$elsewhere/inner/file.txt"

# Unmounted before the scratch folders go.
unmount_then_stop() {
    umount "$data/mounted" 2>/dev/null || umount -l "$data/mounted" 2>/dev/null || true
    desktop_stop
}
trap unmount_then_stop EXIT
# A bind mount of a folder on the same disk: the same device number, but a mount of its own.
mount --bind "$elsewhere" "$data/mounted" 2>/dev/null || { echo "skipped: cannot bind-mount"; exit 77; }

desktop_run_and_quit "$portable/dimmetric" "$title"

status=0
for file in file.txt inner/file.txt; do
    [ "$(cat "$elsewhere/$file" 2>/dev/null)" = precious ] || { echo "lost: $file" >&2; status=1; }
done
mountpoint -q "$data/mounted" || { echo "the mounted folder is gone" >&2; status=1; }
grep -q "Left in place, on another file system : $data/mounted/" "$data/Dimmetric.log" 2>/dev/null ||
    { echo "the log does not name the mounted folder" >&2; status=1; }
[ ! -e "$data/dimmetric.ini" ] || { echo "the wipe left the links file" >&2; status=1; }
exit $status
