# A portable copy run in a fresh home folder leaves it as empty as it found it: nothing is made
# only to be looked up, and what was made to be written into goes at the close.
source "$(dirname "$0")/desktop_session.sh"
program=$1
desktop_start 1280x1024
desktop_portable "$program"
desktop_run_and_quit "$portable/dimmetric" "$title"
left=$(find "$HOME" -mindepth 1)
[ -z "$left" ] || { echo "left in the home folder:" >&2; echo "$left" >&2; exit 1; }
