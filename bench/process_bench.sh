#!/usr/bin/env bash
# Whole-process measures of the program with a four-module SMBIOS image, its maker's server on
# loopback (build/bin/dimmetric_maker_server), so that the first activation downloads the links
# file and checks for an update as it does on a connected machine (its certificate named in
# DIMMETRIC_CA_FILE):
#   - process start to the end of the first scan (warm, median of 7 runs),
#   - resident memory after 10 s,
#   - CPU used by 60 s of sampling (after those 10 s), in percent of one core, beside that of a
#     Qt Widgets hello-world whose one label changes once a second (build/bin/hello_world_bench
#     --tick), run over the same seconds: what waking once a second to repaint costs this machine.
# Usage: bench/process_bench.sh [--idle SECONDS] [path/to/dimmetric]   (default build/bin/dimmetric)
#   --idle SECONDS  measure the CPU over that many seconds of sampling instead of 60 (600: the
#                   ten minutes an idle window is judged by)
# Runs offscreen unless a display is set; registry and data folder go to a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
idle=60
if [ "${1:-}" = --idle ]; then
    idle=${2:?--idle needs a number of seconds}
    shift 2
fi
exe=${1:-build/bin/dimmetric}
image=samples/gaming-desktop-ddr5.bin
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export DIMMETRIC_SMBIOS="$image" DIMMETRIC_REGISTRY_DIR="$tmp/registry"
export XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p -m 0700 "$tmp/runtime"
server_exe=$(dirname "$exe")/dimmetric_maker_server
cmake --preset default >/dev/null
cmake --build --preset default --target hello_world_bench >/dev/null
hello=build/bin/hello_world_bench
"$server_exe" >"$tmp/server" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do grep -q '^listening' "$tmp/server" && break; sleep 0.1; done
DIMMETRIC_SERVER=$(awk '/^listening/ {print $2}' "$tmp/server")
[ -n "$DIMMETRIC_SERVER" ] || { echo "the loopback server did not start" >&2; exit 1; }
# The server's certificate is the one trust anchor of the run.
DIMMETRIC_CA_FILE=$(awk '/^ca-file/ {print $2}' "$tmp/server")
export DIMMETRIC_SERVER DIMMETRIC_CA_FILE
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}; fi

# 1. Start to the end of the first scan; the first run warms the caches and is not counted.
times=()
for run in 0 1 2 3 4 5 6 7; do
    start=$(date +%s%N)
    done_at=$(DIMMETRIC_REPORT_FIRST_SCAN=exit "$exe" 2>/dev/null | awk '/^first-scan-done/ {print $2}')
    [ -n "$done_at" ] || { echo "no first scan reported" >&2; exit 1; }
    [ "$run" -eq 0 ] || times+=($(((done_at - start) / 1000)))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 4p)
printf 'start to end of first scan: %d.%03d ms (median of %d warm runs; all us: %s)\n' \
    $((median / 1000)) $((median % 1000)) ${#times[@]} "${times[*]}"

# 2. and 3. One run left alone for 10 s and then the idle time, the ticking hello-world beside it.
"$exe" >/dev/null 2>&1 &
pid=$!
"$hello" --tick >/dev/null 2>&1 &
hello_pid=$!
trap 'kill "$pid" "$hello_pid" "$server" 2>/dev/null || true; rm -rf "$tmp"' EXIT
sleep 10
rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
printf 'resident memory after 10 s: %d.%d MB\n' $((rss / 1024)) $((rss % 1024 * 10 / 1024))
# CPU time of process $1: in clock ticks (threads that ended included), and in nanoseconds as the
# scheduler counts it for the threads that run.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
cpu_ns() {
    local task sum=0
    for task in /proc/"$1"/task/*/schedstat; do
        sum=$((sum + $(cut -d' ' -f1 "$task" 2>/dev/null || echo 0)))
    done
    echo "$sum"
}
before=$(ticks "$pid") before_ns=$(cpu_ns "$pid") hello_before_ns=$(cpu_ns "$hello_pid")
sleep "$idle"
after=$(ticks "$pid") after_ns=$(cpu_ns "$pid") hello_after_ns=$(cpu_ns "$hello_pid")
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v ns=$((after_ns - before_ns)) -v s="$idle" \
    -v hello=$((hello_after_ns - hello_before_ns)) \
    'BEGIN {printf "CPU over %d s of sampling: %.3f %% of one core (%d ticks of 1/%d s; running threads: %.3f %%, %.1f ms)\n", s, t / hz / s * 100, t, hz, ns / 1e9 / s * 100, ns / 1e6
            printf "hello-world changing a label once a second, over the same %d s: %.3f %% of one core (%.1f ms)\n", s, hello / 1e9 / s * 100, hello / 1e6}'
kill "$pid" "$hello_pid"
wait "$pid" "$hello_pid" 2>/dev/null || true
