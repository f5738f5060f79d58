#!/usr/bin/env bash
# The real window built with the sanitizers, taken through what reaches the system's libraries:
# the first click (the sound service and the audio output, with no sound server), a link on the
# links page (the probe), the web view on a page and on a page that answers with an HTTP error,
# and "quit". The app must end with exit code 0: no sanitizer report, no leak but those that
# tests/sanitizers/lsan.supp names.
#   sanitized_window.sh APP DRIVER SUPPRESSIONS
set -euo pipefail
app=$1
driver=$2
suppressions=$3
work=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; kill ${app_pid:-} ${xvfb_pid:-} ${server_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

for tool in Xvfb xdotool python3; do
  if ! command -v $tool >/dev/null; then
    echo "SKIP: $tool is missing (./dev setup installs it)"; exit 0
  fi
done

. "$(dirname "$0")/xwindow.sh"
start_display 191 240

# A loopback web server: a page, and an error page for any other path.
cat >"$work/server.py" <<'PY'
import http.server, sys
class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        ok = self.path == "/artikel"
        body = b"<html><body style='background:#3366cc'>Art. 3</body></html>" if ok else b"weg"
        self.send_response(200 if ok else 404)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Page)
print(server.server_port, flush=True)
server.serve_forever()
PY
python3 "$work/server.py" >"$work/port" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
port=$(head -n1 "$work/port")

# What the libraries under the window need beside the suppressions:
# - new_delete_type_mismatch=0: the web engine frees part of a page's contents through a type
#   of another size when a page answers with an HTTP error (inside libQt6WebEngineCore, as the
#   page goes). ASan cannot leave out one library's reports of this kind, so the check is off
#   for this run of the whole app only; every unit and harness test keeps it.
# - Mesa's software GL driver, kept loaded: Mesa unloads it once the last GL context is gone,
#   before the leak check, and a buffer it keeps for the process then hangs from memory that
#   is no longer mapped, from a module that has no name any more. Loaded from the start, the
#   driver stays mapped and its buffer reachable (ASan then needs not come first).
asan="detect_leaks=1:new_delete_type_mismatch=0"
preload=""
for driver_so in /usr/lib/*/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
  if [ -f "$driver_so" ]; then preload=$driver_so; asan="$asan:verify_asan_link_order=0"; break; fi
done
mkfifo "$work/commands"
LD_PRELOAD=$preload ASAN_OPTIONS=$asan \
  LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1 COURSE_STARTUP_PROBE=1 \
  "$app" <"$work/commands" >"$work/app.out" 2>"$work/app.log" &
app_pid=$!
exec 3>"$work/commands"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
win=$(xdotool search --sync --onlyvisible --pid $app_pid | head -n1)
[ -n "$win" ] || fail "the window did not appear"
eval "$(xdotool getwindowgeometry --shell "$win")"   # X, Y, WIDTH, HEIGHT

alive() { kill -0 $app_pid 2>/dev/null || fail "the app ended early"; }

sleep 2
click_part "$driver" button ""
sleep 3
alive
echo "jump 50000" >&3
sleep 2
click_part "$driver" btn1 "jump 50000
advance 500"
sleep 3
alive
echo "web http://127.0.0.1:$port/artikel" >&3
sleep 8
alive
echo "web http://127.0.0.1:$port/weg" >&3
sleep 5
alive
echo quit >&3
code=0
wait $app_pid || code=$?
app_pid=""
grep -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/app.log" >/dev/null \
  && fail "a sanitizer report (exit $code)"
[ $code -eq 0 ] || fail "the app ended with $code"
echo "PASS: the sanitized window ended cleanly"
