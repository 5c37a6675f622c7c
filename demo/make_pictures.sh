#!/usr/bin/env bash
# Draws the demo game's pictures. The results are committed, so playing the
# demo needs none of this; run it after changing a picture here.
# Needs ImageMagick (apt-get install imagemagick).
set -euo pipefail
cd "$(dirname "$0")"
draw=/usr/bin/convert

mkdir -p меню
"$draw" -size 800x600 gradient:'#1d2b44-#5a7fa8' \
  -fill '#f0e6c8' -stroke '#3a2a10' -strokewidth 3 -draw 'circle 640,140 700,140' \
  -fill '#2f4a2a' -stroke none -draw 'polygon 0,600 0,420 180,330 360,430 520,350 800,460 800,600' \
  -font DejaVu-Sans-Bold -pointsize 54 -fill '#f4f0e0' -gravity north -annotate +0+90 'Кадры' \
  -quality 88 меню/фон.jpg
