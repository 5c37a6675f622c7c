#!/usr/bin/env bash
# Runs a command with an X display: the one there is, or a virtual one that
# lives as long as the command.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then exec "$@"; fi
command -v Xvfb >/dev/null || { echo "Xvfb is missing: run 'make deps'" >&2; exit 1; }
displayFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayFile" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$displayFile"' EXIT
for _ in $(seq 100); do [ -s "$displayFile" ] && break; sleep 0.05; done
[ -s "$displayFile" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$displayFile")" "$@"
