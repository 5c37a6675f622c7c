#!/usr/bin/env bash
# Plays the demo game with the real program on a virtual display, driven by
# the mouse and keyboard as a person would: New game, two answers, Escape,
# Continue, Escape, Exit. Each step is checked by the colour of pixels on
# the screen; the program must end by itself after Exit.
# Usage: play_demo.sh <program> <demo folder>
set -euo pipefail
program=$(realpath "$1")
demo=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# Always a display of its own: the test moves the pointer and types.
[ -n "${KADRY_E2E_DISPLAY:-}" ] || KADRY_E2E_DISPLAY=1 DISPLAY= exec "$here/../support/with_display.sh" "$0" "$@"

game=$(mktemp -d)
trap 'kill $player 2>/dev/null || true; rm -rf "$game"' EXIT
cp -r "$demo/." "$game/"
ln -sf "$program" "$game/kadry"
cd "$game"
# In the sanitizer build, the desktop's own libraries (D-Bus, X) keep memory
# that no program frees; the leak checks belong to the unit tests.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy ./kadry >"$game/log" 2>&1 &
player=$!

step=0
# Waits until a pixel is near the colour expected (each channel within 40).
expect() {  # what x,y rrggbb
  local what=$1 point=$2 want=$3 got=""
  step=$((step + 1))
  for _ in $(seq 100); do
    xwd -root -silent -out "$game/shot.xwd"
    got=$(python3 "$here/pixel.py" "$game/shot.xwd" "$point")
    if python3 -c "import sys; a,b=sys.argv[1],sys.argv[2]; sys.exit(0 if all(abs(int(a[i:i+2],16)-int(b[i:i+2],16))<=40 for i in (0,2,4)) else 1)" "$got" "$want"; then
      echo "ok $step - $what"
      return
    fi
    sleep 0.1
  done
  echo "not ok $step - $what: pixel $point is $got, expected about $want"
  cat "$game/log"
  exit 1
}
click() { xdotool mousemove "$1" "$2" click 1; }

# The menu is centred on the 1024x768 screen, at 112,84.
expect "the menu shows its New game button" 432,514 d6e6f8
click 512 520
expect "New game shows the first frame's dialogue panel" 400,580 e6d8b4
expect "the first frame's morning sky" 400,20 f4d6a8
click 40 534
expect "the first answer leads to the forest" 400,20 9ac59e
click 40 534
expect "the forest's answer leads to the river" 400,20 bde1f3
xdotool key Escape
expect "Escape returns to the menu, now with Continue" 432,474 d6e6f8
click 512 480
expect "Continue shows the river again" 400,20 bde1f3
xdotool key Escape
expect "Escape returns to the menu again" 432,474 d6e6f8
click 512 640
for _ in $(seq 50); do kill -0 $player 2>/dev/null || break; sleep 0.1; done
if kill -0 $player 2>/dev/null; then echo "not ok - Exit did not end the program"; exit 1; fi
wait $player && echo "ok - Exit ends the program" || { echo "not ok - the program failed"; cat "$game/log"; exit 1; }
