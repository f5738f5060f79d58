#!/usr/bin/env bash
# End-to-end smoke test: the real app in a real window under Xvfb, clicked with xdotool.
# The start page must show, and a click on its start button must bring up the main menu.
set -euo pipefail
app=$1
driver=$2
work=$(mktemp -d)
trap 'kill ${app_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

for tool in Xvfb xdotool import convert; do
  if ! command -v $tool >/dev/null; then
    echo "SKIP: $tool is missing (./dev setup installs it)"; exit 0
  fi
done

. "$(dirname "$0")/xwindow.sh"
start_display 90 140

"$app" >"$work/app.log" 2>&1 &
app_pid=$!
win=$(xdotool search --sync --onlyvisible --name "EMRK" | head -n1)
[ -n "$win" ] || { echo "FAIL: the window did not appear"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"   # X, Y, WIDTH, HEIGHT

shot() { import -window root "$1"; }
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

# Where the start button lies in a window of this size, as the headless course lays it out.
read -r bx by bw bh < <(printf 'device desktop\nsize %s %s\nboot\nadvance 300\nwhere button\n' \
  "$WIDTH" "$HEIGHT" | "$driver")
cx=$((X + ${bx%.*} + ${bw%.*} / 2)); cy=$((Y + ${by%.*} + ${bh%.*} / 2))
probe_x=$((X + WIDTH / 2)); probe_y=$((Y + HEIGHT / 2))

paper="srgb(247,243,234)"
for _ in $(seq 100); do
  shot "$work/before.png"
  [ "$(pixel "$work/before.png" $probe_x $probe_y)" = "$paper" ] && break
  sleep 0.1
done
[ "$(pixel "$work/before.png" $probe_x $probe_y)" = "$paper" ] \
  || { echo "FAIL: the start page never showed"; cat "$work/app.log"; exit 1; }
[ "$(pixel "$work/before.png" $cx $cy)" != "$paper" ] \
  || { echo "FAIL: no start button at ($cx, $cy)"; exit 1; }

# The menu comes up with its guide over the page: the middle of the screen turns dark.
xdotool mousemove "$cx" "$cy" click 1
for _ in $(seq 100); do
  shot "$work/after.png"
  [ "$(pixel "$work/after.png" $probe_x $probe_y)" != "$paper" ] && break
  sleep 0.1
done
after=$(pixel "$work/after.png" $probe_x $probe_y)
[ "$after" != "$paper" ] || { echo "FAIL: the click did not bring up the menu"; exit 1; }
kill -0 $app_pid || { echo "FAIL: the app ended"; cat "$work/app.log"; exit 1; }
echo "PASS: window ${WIDTH}x${HEIGHT}; the start button led to the menu ($after)"
