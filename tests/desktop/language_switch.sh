# The real program switching languages in its Language dialog: German, then a French file that
# lacks the dialog's caption. The dialog's title then reads the program's own English, not the
# German left over. $1: the program, $2: the language file writer.
source "$(dirname "$0")/desktop_session.sh"
program=$1
write_language_file=$2
sample="$(dirname "$0")/../../samples/gaming-desktop-ddr5.bin"

desktop_start 1280x1024
app="$desktop_home/app"
mkdir -p "$app"
cp "$program" "$app/dimmetric"
"$write_language_file" "$app" 0407 Deutsch "LangDlg=Sprache" "MainDlg.File1=&Datei"
"$write_language_file" "$app" 040C Francais "MainDlg.File1=&Fichier"
DIMMETRIC_SERVER=127.0.0.1:9 DIMMETRIC_SMBIOS=$sample "$app/dimmetric" >/dev/null 2>&1 &
desktop_pids+=($!)

main=$(desktop_wait_window "Dimmetric v1.23.0.47" 30)
dialog=$(desktop_language_dialog "$main" Language)

# choose ROW: a click on entry ROW of the dialog's list (entries 32 pixels high below the caption).
choose() { xdotool mousemove --window "$dialog" 100 $((19 + 32 * $1 + 16)) click 1; }

# The languages are listed in the language table's order: French, then German.
choose 1
desktop_title_becomes "$dialog" Sprache
choose 0
desktop_title_becomes "$dialog" Language
# The French file was the one applied: it is the choice the portable copy saves at its close.
program_pid=${desktop_pids[-1]}
kill -TERM "$program_pid"
desktop_ends "$program_pid"
grep -q "^lng=1036"$'\r'"\$" "$app/settings.ini" ||
    { echo "French is not the saved choice:" >&2; cat "$app/settings.ini" >&2; exit 1; }
echo "German, then French: the dialog's title is English again"
