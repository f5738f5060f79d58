#!/bin/bash
# The program links none of the libraries that its modules bring along at their first use:
# the web engine (course-webview.so), the media framework and the network access
# (course-services.so). Linked, they would load before the first frame.
set -u
program=$1
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if [ -z "$needed" ]; then
  echo "FAIL: no libraries read from $program"
  exit 1
fi
status=0
for lib in libQt6WebEngineCore libQt6WebEngineWidgets libQt6Multimedia libQt6Network \
  libgstreamer-1.0; do
  if grep -q "^$lib\." <<<"$needed"; then
    echo "FAIL: $program links $lib"
    status=1
  fi
done
[ $status -eq 0 ] && echo "the program links: $(tr '\n' ' ' <<<"$needed")"
exit $status
