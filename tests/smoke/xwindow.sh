# Sourced by the smoke tests that run the real window (they set $work, a folder of their own):
#   start_display FIRST LAST   Xvfb on a free display number from FIRST to LAST, as DISPLAY;
#                              its process id in $xvfb_pid
#   click_part DRIVER PART [COMMANDS]   clicks the middle of a part of the course, placed as the
#                              headless course places it in a window of the size in $WIDTH and
#                              $HEIGHT at $X, $Y; COMMANDS (driver lines) lead to its page

start_display() {
  local display="" n
  # A number of our own, so parallel runs never meet.
  for n in $(seq "$1" "$2"); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "FAIL: no free X display"; exit 1; }
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
  export DISPLAY=$display
  unset QT_QPA_PLATFORM
}

click_part() {
  local driver=$1 part=$2 bx by bw bh
  shift 2
  read -r bx by bw bh < <(printf 'device desktop\nsize %s %s\nboot\nadvance 300\n%s\nwhere %s\n' \
    "$WIDTH" "$HEIGHT" "$*" "$part" | "$driver" 2>/dev/null)
  xdotool mousemove $((X + ${bx%.*} + ${bw%.*} / 2)) $((Y + ${by%.*} + ${bh%.*} / 2)) click 1
}
