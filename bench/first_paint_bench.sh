#!/usr/bin/env bash
# Start to first paint of the program beside a Qt Widgets hello-world built with the same Qt
# (build/bin/hello_world_bench), on a private X server with a window manager (Xvfb, openbox).
# bench/first_paint_probe starts each program and watches the X server: the time from the start
# until the window manager's window is mapped and until the program first draws into it, and the
# shared libraries the program has loaded at each. Runs are paired (the order alternates), the
# first pair warms the caches and is not counted; medians of each program and their ratios.
# Usage: bench/first_paint_bench.sh [path/to/dimmetric] [pairs]   (default build/bin/dimmetric, 15)
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/bin/dimmetric}
pairs=${2:-15}
cmake --preset default >/dev/null
targets=(hello_world_bench first_paint_probe)
[ -n "${1:-}" ] || targets+=(dimmetric)
cmake --build --preset default --target "${targets[@]}" >/dev/null
probe=build/bin/first_paint_probe
hello=build/bin/hello_world_bench

source tests/desktop/desktop_session.sh
desktop_start 1280x1024
# The registry and data folders stay from one start to the next, as on a machine in use; the
# first activation's download and update check go to a closed loopback port.
run="$desktop_home/run"
mkdir -p -m 0700 "$run/runtime"
export DIMMETRIC_SMBIOS=samples/gaming-desktop-ddr5.bin DIMMETRIC_REGISTRY_DIR="$run/registry"
export XDG_DATA_HOME="$run/data" XDG_CACHE_HOME="$run/cache" XDG_RUNTIME_DIR="$run/runtime"
export DIMMETRIC_SERVER=127.0.0.1:9

# measure PROGRAM: "MAPPED PAINTED LIBRARIES-AT-MAP LIBRARIES-AT-PAINT", microseconds and counts.
measure() {
    "$probe" "$1" 2>/dev/null | awk '/^mapped/ {print $2, $4, $6, $7}'
}

hello_mapped=() hello_painted=() exe_mapped=() exe_painted=()
for pair in $(seq 0 "$pairs"); do
    if ((pair % 2)); then
        read -r em ep eml epl < <(measure "$exe")
        read -r hm hp hml hpl < <(measure "$hello")
    else
        read -r hm hp hml hpl < <(measure "$hello")
        read -r em ep eml epl < <(measure "$exe")
    fi
    [ -n "${hp:-}" ] && [ -n "${ep:-}" ] || { echo "a program showed no window" >&2; exit 1; }
    ((pair > 0)) || continue
    hello_mapped+=("$hm") hello_painted+=("$hp") exe_mapped+=("$em") exe_painted+=("$ep")
done

median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
report() {
    awk -v what="$1" -v h="$2" -v e="$3" -v n="$pairs" \
        'BEGIN {printf "%s: hello-world %.1f ms, dimmetric %.1f ms, %.2fx (medians of %d paired runs)\n", what, h / 1000, e / 1000, e / h, n}'
}
report "start to window mapped" "$(median "${hello_mapped[@]}")" "$(median "${exe_mapped[@]}")"
report "start to first paint" "$(median "${hello_painted[@]}")" "$(median "${exe_painted[@]}")"
echo "shared libraries loaded when mapped: hello-world $hml, dimmetric $eml;" \
    "at first paint: hello-world $hpl, dimmetric $epl"
