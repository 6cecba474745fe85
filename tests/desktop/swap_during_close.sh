# What is put in the place of a portable copy's data folder while its close runs loses nothing:
# once opened, the data folder is wiped and removed through the folders held, never looked up
# again by path. Each swap comes while the wipe works through many files: the maker's folder
# replaced by a link to another folder (any user), then, as root in a mount namespace of its own,
# a folder bind-mounted onto the data folder.
source "$(dirname "$0")/desktop_session.sh"
desktop_private_mounts "$0" "$@"
program=$1
desktop_start 1280x1024
desktop_portable "$program"

maker="$HOME/.local/share/Brackenway"
data="$maker/Dimmetric"
elsewhere="$desktop_home/elsewhere"
count=20000

unmount_then_stop() {
    umount -l "$data" 2>/dev/null || true
    desktop_stop
}
trap unmount_then_stop EXIT

# Waits until the wipe has begun, then swaps.
swap_once_begun() {
    local tries=0
    while [ "$(ls -f "$data" 2>/dev/null | wc -l)" -gt "$count" ]; do
        ((++tries < 100000)) || { echo "the wipe did not begin" >&2; return 1; }
    done
    $swap
}
swap_maker_for_link() {
    mv "$maker" "$desktop_home/moved"
    ln -s "$elsewhere" "$maker"
}
mount_onto_data() { mount --bind "$elsewhere/Dimmetric" "$data"; }

status=0
for swap in swap_maker_for_link mount_onto_data; do
    if [ "$swap" = mount_onto_data ] && [ "$(id -u)" -ne 0 ]; then
        echo "$swap: skipped, mounting needs root"
        continue
    fi
    rm -rf "$HOME/.local" "$desktop_home/moved" "$elsewhere"
    mkdir -p "$data" "$elsewhere/Dimmetric/inner"
    (cd "$data" && seq -f "ours%05g.txt" 1 "$count" | xargs touch)
    echo precious >"$elsewhere/Dimmetric/file.txt"
    echo precious >"$elsewhere/Dimmetric/inner/file.txt"
    desktop_run_and_quit "$portable/dimmetric" "$title" swap_once_begun
    for file in file.txt inner/file.txt; do
        [ "$(cat "$elsewhere/Dimmetric/$file" 2>/dev/null)" = precious ] ||
            { echo "$swap: lost $file" >&2; status=1; }
    done
    [ "$(find "$elsewhere" -type f | wc -l)" -eq 2 ] ||
        { echo "$swap: written into the folder swapped in" >&2; status=1; }
    if [ "$swap" = mount_onto_data ]; then
        mountpoint -q "$data" || { echo "$swap: the mount is gone" >&2; status=1; }
        umount "$data"
    fi
    echo "$swap: done"
done
exit $status
