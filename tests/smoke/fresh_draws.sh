#!/usr/bin/env bash
# Two starts of the real program draw two different quizzes, and the drawn pool is a real
# one: ten distinct questions of the fifteen.
set -euo pipefail
app=$1
work=$(mktemp -d)
trap 'kill ${app_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen COURSE_STARTUP_PROBE=1
mkfifo "$work/in"

draw() {
  : >"$work/out"
  "$app" <"$work/in" >"$work/out" 2>"$work/app.log" &
  app_pid=$!
  exec 3>"$work/in"
  echo quiz >&3
  for _ in $(seq 200); do [ -s "$work/out" ] && break; sleep 0.05; done
  exec 3>&-
  kill $app_pid 2>/dev/null || true
  wait $app_pid 2>/dev/null || true
  head -n1 "$work/out"
}

first=$(draw)
second=$(draw)
for pool in "$first" "$second"; do
  ids=$(tr ' ' '\n' <<<"$pool" | grep -c '^4[01][0-9]00$' || true)
  distinct=$(tr ' ' '\n' <<<"$pool" | grep '^4[01][0-9]00$' | sort -u | wc -l)
  if [ "$ids" -ne 10 ] || [ "$distinct" -ne 10 ]; then
    echo "FAIL: no pool of ten questions drawn: '$pool'"; cat "$work/app.log"; exit 1
  fi
done
[ "$first" != "$second" ] || { echo "FAIL: both starts drew the same quiz: $first"; exit 1; }
echo "PASS: first start drew $first; second drew $second"
