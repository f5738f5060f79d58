#!/usr/bin/env bash
# End-to-end smoke test: the real app in a real window under Xvfb, clicked with xdotool.
# It checks that the window shows the course and that a click changes the screen as the
# course says it should.
set -euo pipefail
app=$1
work=$(mktemp -d)
trap 'kill ${app_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

for tool in Xvfb xdotool import compare; do
  if ! command -v $tool >/dev/null; then
    echo "SKIP: $tool is missing (./dev setup installs it)"; exit 0
  fi
done

# A free display number of our own, so parallel runs never meet.
display=""
for n in $(seq 90 140); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "FAIL: no free X display"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
export DISPLAY=$display
unset QT_QPA_PLATFORM

"$app" >"$work/app.log" 2>&1 &
app_pid=$!
win=$(xdotool search --sync --onlyvisible --name "EMRK" | head -n1)
[ -n "$win" ] || { echo "FAIL: the window did not appear"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"   # X, Y, WIDTH, HEIGHT

shot() { import -window root "$1"; }
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

# Wait until the course has painted: the example card's paper colour at its middle.
cx=$((X + 40 + 120)); cy=$((Y + 40 + 80))
for _ in $(seq 100); do
  shot "$work/before.png"
  [ "$(pixel "$work/before.png" $cx $cy)" != "srgb(0,0,0)" ] && break
  sleep 0.1
done
before=$(pixel "$work/before.png" $cx $cy)
[ "$before" != "srgb(0,0,0)" ] || { echo "FAIL: the card was never painted"; cat "$work/app.log"; exit 1; }

# A click slides the card down by 200 px in half a second.
xdotool mousemove "$cx" "$cy" click 1
for _ in $(seq 100); do
  shot "$work/after.png"
  below=$(pixel "$work/after.png" $cx $((cy + 200)))
  vacated=$(pixel "$work/after.png" $cx $((Y + 40 + 10)))
  [ "$below" = "$before" ] && [ "$vacated" != "$before" ] && break
  sleep 0.1
done
if [ "$below" != "$before" ] || [ "$vacated" = "$before" ]; then
  echo "FAIL: the click did not move the card (below=$below vacated=$vacated before=$before)"
  exit 1
fi
kill -0 $app_pid || { echo "FAIL: the app ended"; cat "$work/app.log"; exit 1; }
echo "PASS: window ${WIDTH}x${HEIGHT}, the card moved on a click"
