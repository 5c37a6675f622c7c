#!/usr/bin/env bash
# Takes the pictures of the README: the demo game's menu (docs/menu.png) and
# its village square with the scene objects, the notice board lit up under
# the pointer (docs/frame.png). The player runs on a virtual display of its
# own; needs xwd and ImageMagick (apt-get install x11-apps imagemagick).
# Usage: docs/screenshots.sh [program], by default build/release/kadry.
set -euo pipefail
docs=$(dirname "$(realpath "$0")")
root=$(dirname "$docs")
. "$root/tests/e2e/lib.sh"
own_display "$@"
make_game "$(realpath "${1:-$root/build/release/kadry}")" "$root/demo" kadry
start_player

# Crops an 800x600 window out of the screen.
snap() {  # left, top, file
  until shoot "$game/shot.xwd"; do sleep 0.1; done
  /usr/bin/convert "xwd:$game/shot.xwd" -crop "800x600+$1+$2" +repage -strip "$3"
  echo "wrote $3"
}

# Colours of demo/make_pictures.sh: the game's menu buttons, the skies of the
# pier and of the square, the light that the square gives a text under the
# pointer.
expect "the menu is shown" "$(menu_xy 310 439)" 6b4423
menu_point 600 300
snap "$menu_left" "$menu_top" "$docs/menu.png"
menu_click 400 439
expect "the pier" 780,16 f86010
click 40 534
expect "the village square" 780,16 f8b060
point 100 318
expect_some "the notice board lit up" 70,300,188,335 c01818
snap 0 0 "$docs/frame.png"
key Escape
expect "the menu again" "$(menu_xy 310 399)" 6b4423
menu_click 400 559
expect_exit
