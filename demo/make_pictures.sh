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

# One frame: a sky of its own colours over hills, and the dialogue panel.
frame() {
  local name=$1 sky=$2 ground=$3
  mkdir -p "Кадры/$name"
  "$draw" -size 800x600 gradient:"$sky" \
    -fill "$ground" -draw 'polygon 0,600 0,380 200,300 420,400 620,320 800,390 800,600' \
    -quality 85 "Кадры/$name/фон.jpg"
  "$draw" -size 800x121 gradient:'#f3ead2-#d9c9a0' -fill none -stroke '#7a6440' -strokewidth 2 \
    -draw 'rectangle 3,3 796,117' -quality 90 "Кадры/$name/диалог.jpg"
}
frame 'Начало' '#f6d8a8-#8fb8de' '#4f7a3a'
frame 'Лес' '#9cc7a0-#2f5d3a' '#1f3d22'
frame 'Река' '#bfe3f5-#3f86b8' '#2d5f86'
frame 'Конец' '#2a1f3d-#c7708a' '#3a2a2a'
