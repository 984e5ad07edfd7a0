#!/bin/sh
# Start-up to the first painted chart with a stored 1920 x 1080 window, and
# resident memory with the chart image at 3840 x 2160, each process started
# afresh. Runs on $DISPLAY, or starts an Xvfb of its own when none is set.
#
#   sh bench/startup_memory.sh [build folder] [samples]
set -eu

build=${1:-${HYGRODESK_BUILD_DIR:-build}}
samples=${2:-9}
probe="$build/bench/app/startup_probe"
program="$build/app/hygrodesk"
[ -x "$probe" ] && [ -x "$program" ] || { echo "build $probe and $program first" >&2; exit 2; }

scratch=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    display=":${HYGRODESK_XVFB_DISPLAY:-97}"
    Xvfb "$display" -screen 0 4200x2600x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    DISPLAY=$display
    export DISPLAY
fi
mkdir -p "$scratch/runtime" "$scratch/config/Quillfern/Hygrodesk"
chmod 700 "$scratch/runtime"
XDG_RUNTIME_DIR="$scratch/runtime"
XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR XDG_CONFIG_HOME
settings="$scratch/config/Quillfern/Hygrodesk/1.10.conf"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "Window=0 0 1920 1080" >"$settings"
: >"$scratch/startup"
i=0
while [ "$i" -lt "$samples" ]; do
    HYGRODESK_LAUNCH_NS=$(date +%s%N) "$probe" startup >>"$scratch/startup"
    i=$((i + 1))
done
ms=$(sed -n 's/.*first_paint_ms=\([0-9.]*\).*/\1/p' "$scratch/startup" | median)
fill=$(sed -n 's/.*fill_us=\([0-9.]*\).*/\1/p' "$scratch/startup" | median)
image=$(sed -n 's/.*image=\([0-9x]*\).*/\1/p' "$scratch/startup" | head -n 1)
echo "start-up to the first painted chart (window 1920 x 1080, image $image):"
echo "  median ${ms} ms of $samples, one fill ${fill} us: $(echo "$ms $fill" | awk '{ printf "%.0f", $1 * 1000 / $2 }') fills"

# The probe finds the window size that gives a 3840 x 2160 image and reports
# its own memory there; the program itself is then measured from outside.
rm -f "$settings"
probe_out=$("$probe" memory 3840 2160)
window=$(echo "$probe_out" | sed -n 's/.*window=\([0-9]*\)x\([0-9]*\).*/\1 \2/p')
echo "resident memory with the chart image at 3840 x 2160:"
echo "  probe: $probe_out"
echo "Window=0 0 $window" >"$settings"
"$program" &
pid=$!
# Start-up, the first paint and the settling of the window.
sleep 3
if kill -0 "$pid" 2>/dev/null; then
    grep -E '^(VmRSS|RssAnon|RssFile|RssShmem):' "/proc/$pid/status" | sed 's/^/  program: /'
    kill "$pid"
    wait "$pid" 2>/dev/null || true
fi
