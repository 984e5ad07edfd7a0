#!/bin/sh
# Start-up to the first painted chart with a stored 1920 x 1080 window, and
# resident memory with the chart image at 3840 x 2160, each process started
# afresh. Runs on $DISPLAY, or starts an Xvfb of its own when none is set.
# A window that does not get the size asked for, wholly on the screen, is
# refused rather than measured: the program starts at its default size when
# the stored window is too large for the screen, and only the part of a
# window that is on the screen is painted. (Needs xwininfo and xprop.)
#
#   sh bench/startup_memory.sh [build folder] [samples]
set -eu

build=${1:-${HYGRODESK_BUILD_DIR:-build}}
samples=${2:-9}
probe="$build/bench/app/startup_probe"
program="$build/app/hygrodesk"
[ -x "$probe" ] && [ -x "$program" ] || { echo "build $probe and $program first" >&2; exit 2; }
command -v xwininfo >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1 ||
    { echo "xwininfo and xprop (x11-utils) are needed to check the window's size" >&2; exit 2; }
refuse() {
    echo "not measured: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    display=":${HYGRODESK_XVFB_DISPLAY:-97}"
    # Room for the whole window around a 3840 x 2160 chart image.
    Xvfb "$display" -screen 0 4400x2800x24 -nolisten tcp >/dev/null 2>&1 &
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
    HYGRODESK_LAUNCH_NS=$(date +%s%N) "$probe" startup 1920 1080 >>"$scratch/startup" ||
        refuse "the start-up window is not the stored 1920 x 1080 on this screen"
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
probe_out=$("$probe" memory 3840 2160) ||
    refuse "the probe's window cannot hold a 3840 x 2160 chart image on this screen"
window=$(echo "$probe_out" | sed -n 's/.*window=\([0-9]*\)x\([0-9]*\).*/\1 \2/p')
echo "resident memory with the chart image at 3840 x 2160:"
echo "  probe: $probe_out"
echo "Window=0 0 $window" >"$settings"
"$program" &
pid=$!
# Start-up, the first paint and the settling of the window.
sleep 3
# The program's own window, by its process, as the X server has it.
geometry() {
    for id in $(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Hygrodesk".*/\1/p'); do
        xprop -id "$id" _NET_WM_PID | grep -q "= $pid\$" || continue
        xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
            /Width:/ { w = $NF } /Height:/ { h = $NF } /Map State: IsViewable/ { v = 1 }
            END { if (v) print x, y, w, h }'
    done
}
screen=$(xwininfo -root | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h }')
if kill -0 "$pid" 2>/dev/null; then
    shown=$(geometry | head -n 1)
    echo "  program window: ${shown:-not found} (x y width height) on a $screen screen"
    # shellcheck disable=SC2086
    set -- $shown $screen
    if [ $# -ne 6 ] || [ "$3 $4" != "$window" ] || [ "$1" -lt 0 ] || [ "$2" -lt 0 ] ||
        [ $(($1 + $3)) -gt "$5" ] || [ $(($2 + $4)) -gt "$6" ]; then
        kill "$pid"
        refuse "the program's window is not $window wholly on the screen"
    fi
    grep -E '^(VmRSS|RssAnon|RssFile|RssShmem):' "/proc/$pid/status" | sed 's/^/  program: /'
    kill "$pid"
    wait "$pid" 2>/dev/null || true
else
    refuse "the program ended before it was measured"
fi
