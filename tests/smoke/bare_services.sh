#!/usr/bin/env bash
# The real window on a machine that lacks what its modules need: a media framework without
# any plugins, and no web view module. Driven through the app's probe (jump, state, quit) and
# clicked with xdotool, the course must go on: the first click leads to the menu in silence,
# a link on the links page leaves no black band, and the app ends cleanly on "quit".
set -euo pipefail
app=$1
driver=$2
work=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; kill ${app_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

for tool in Xvfb xdotool; do
  if ! command -v $tool >/dev/null; then
    echo "SKIP: $tool is missing (./dev setup installs it)"; exit 0
  fi
done

. "$(dirname "$0")/xwindow.sh"
start_display 141 190

mkdir "$work/plugins"
mkfifo "$work/commands"
GST_PLUGIN_SYSTEM_PATH_1_0="$work/plugins" GST_PLUGIN_PATH_1_0="$work/plugins" \
  GST_REGISTRY_1_0="$work/registry.bin" COURSE_WEBVIEW_MODULE="$work/no-webview.so" \
  COURSE_STARTUP_PROBE=1 "$app" <"$work/commands" >"$work/app.out" 2>"$work/app.log" &
app_pid=$!
exec 3>"$work/commands"
win=$(xdotool search --sync --onlyvisible --pid $app_pid | head -n1)
[ -n "$win" ] || { echo "FAIL: the window did not appear"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"   # X, Y, WIDTH, HEIGHT

fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
# The course's state through the probe; prints the current page's id.
page() {
  local before
  before=$(wc -l <"$work/app.out")
  echo state >&3
  for _ in $(seq 100); do
    [ "$(wc -l <"$work/app.out")" -gt "$before" ] && break
    kill -0 $app_pid 2>/dev/null || fail "the app ended"
    sleep 0.05
  done
  tail -n1 "$work/app.out" | sed -n 's/.*"page":"\([0-9]*\)".*/\1/p'
}
# Waits until the current page is $1.
await() {
  for _ in $(seq 100); do
    [ "$(page)" = "$1" ] && return 0
    kill -0 $app_pid 2>/dev/null || fail "the app ended while page $1 was awaited"
    sleep 0.05
  done
  fail "page $(page) where $1 was awaited"
}

await 00010
click_part "$driver" button ""
await 00100
grep -q "no sound: GStreamer has no element" "$work/app.log" || fail "the first press did not ask for the sound"

echo "jump 50000" >&3
await 50000
sleep 0.5 # the fade in
click_part "$driver" btn1 "jump 50000
advance 500"
# The probe answers by itself (reachable or not); either way the page stays usable.
sleep 2
await 50000
# The close band's words as the course has them, so that a new wording cannot leave this
# check looking for words that no band shows any more.
close_words=$(sed -n 's/.*"web_close"), QStringLiteral("\([^"]*\)").*/\1/p' \
  "$(dirname "$0")/../../src/shell/ScreenText.cpp")
[ -n "$close_words" ] || fail "no words of the close band found in ScreenText.cpp"
tail -n1 "$work/app.out" | grep -qF "\"$close_words\"" && fail "a close band without a web view"
kill -0 $app_pid 2>/dev/null || fail "the app ended after the link"

echo quit >&3
code=0
wait $app_pid || code=$?
app_pid=""
[ $code -eq 0 ] || fail "the app ended with $code on quit"
echo "PASS: silent first click, link without web view, quit: exit 0"
