#!/usr/bin/env bash
# Runs a command with an X display: the one there is, or a virtual one that
# lives as long as the command. With KADRY_E2E_WM=openbox the virtual display
# gets a window manager that honours always-on-top windows, as a user's
# desktop has. KADRY_E2E_SCREEN sets the virtual screen's size (1024x768).
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then exec "$@"; fi
command -v Xvfb >/dev/null || { echo "Xvfb is missing: run 'make deps'" >&2; exit 1; }
displayFile=$(mktemp)
# Without -noreset the server starts itself anew whenever its last client
# leaves, and drops a program that connects meanwhile: the test after a
# program's exit would find no window.
Xvfb -displayfd 3 -screen 0 "${KADRY_E2E_SCREEN:-1024x768}x24" -nolisten tcp -noreset 3>"$displayFile" 2>/dev/null &
server=$!
manager=
trap 'kill $manager $server 2>/dev/null || true; rm -f "$displayFile"' EXIT
for _ in $(seq 100); do [ -s "$displayFile" ] && break; sleep 0.05; done
[ -s "$displayFile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$displayFile")"
if [ "${KADRY_E2E_WM:-}" = openbox ]; then
  command -v openbox >/dev/null || { echo "openbox is missing: run 'make deps'" >&2; exit 1; }
  openbox --sm-disable >/dev/null 2>&1 &
  manager=$!
  # The manager has taken the screen when it names itself on the root window.
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "openbox did not start" >&2; exit 1; }
fi
"$@"
