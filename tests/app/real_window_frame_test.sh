#!/usr/bin/env bash
# The window's bounds under a window manager that frames it (twm): left 320, top 20,
# width 475 and height 500 are the frame's outer bounds, decorations included, as the
# toolkit sets them; the inside is what is left.
# Usage (under with_xvfb.sh): real_window_frame_test.sh QUORVANE
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'kill "$pid" "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

# Xvfb has the core font "fixed" only.
printf 'UsePPosition "on"\nRandomPlacement\nNoGrabServer\n' > twmrc
for font in TitleFont ResizeFont MenuFont IconFont IconManagerFont; do echo "$font \"fixed\"" >> twmrc; done
twm -f twmrc >/dev/null 2>&1 &
wm=$!
sleep 0.5
"$program" > out.txt 2> err.txt &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorvane' | head -n1 || true)
[ -n "$window" ] || fail "no window"

# The frame: the ancestor of the window that is a child of the root.
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
parent_of() { xwininfo -tree -id "$1" | awk '/Parent window id:/ { print $4 }'; }
frame=$window
for _ in $(seq 10); do
  parent=$(parent_of "$frame")
  [ "$parent" = "$root" ] && break
  frame=$parent
done
[ "$frame" != "$window" ] || fail "the window manager did not frame the window"

# Outer bounds: the frame's size and position, its border included. The window manager
# and the program settle the size in a few steps.
for _ in $(seq 50); do
  read -r x y w h bw < <(xwininfo -id "$frame" | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } /Border width:/ { b = $3 }
    END { print x, y, w, h, b }')
  outer_w=$((w + 2 * bw)) outer_h=$((h + 2 * bw)) left=$x top=$y  # X places a window by its border's corner
  [ "$outer_w" -eq 475 ] && [ "$outer_h" -eq 500 ] && break
  sleep 0.1
done
read -r inner_w inner_h < <(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
echo "frame $left,$top ${outer_w}x${outer_h} (border $bw), inside ${inner_w}x${inner_h}"
[ "$outer_w" -eq 475 ] && [ "$outer_h" -eq 500 ] || fail "outer size ${outer_w}x${outer_h}, not 475x500"
[ "$left" -eq 320 ] && [ "$top" -eq 20 ] || fail "outer position $left,$top, not 320,20"
[ "$inner_h" -lt 500 ] || fail "the inside is not smaller than the frame"
