#!/usr/bin/env bash
# Draws the demo game's pictures: the menu, every frame's background and
# dialogue panel, and the pictures of the scene objects. The results are
# committed, so playing the demo needs none of this; run it after changing a
# picture here. Needs ImageMagick and the DejaVu fonts
# (apt-get install imagemagick fonts-dejavu).
#
# Every background keeps a flat sky of its own colour in its top right
# corner (at 780,16 at least), and the dialogue panels are flat parchment,
# so that a look at one pixel tells which frame is on the screen. The end-to-end
# tests in tests/e2e rely on these colours; change them together.
set -euo pipefail
cd "$(dirname "$0")"
draw=/usr/bin/convert
font=DejaVu-Sans
bold=DejaVu-Sans-Bold

# A frame's background: 800x600, a flat sky, then the drawing given; the
# corner under the score is darkened so that the score reads on every sky.
scene() {  # name, sky colour, then ImageMagick drawing arguments
  local name=$1 sky=$2; shift 2
  mkdir -p "Кадры/$name"
  "$draw" -size 800x600 "xc:$sky" "$@" -fill '#00000070' -draw 'roundrectangle -10,-10 112,28 8,8' \
    -strip -quality 85 "Кадры/$name/фон.jpg"
}

# A frame's dialogue panel: flat parchment in a thin frame.
panel() {  # name
  "$draw" -size 800x121 xc:'#f3ead2' -fill none -stroke '#7a6440' -strokewidth 2 \
    -draw 'rectangle 3,3 796,117' -strip -quality 85 "Кадры/$1/диалог.jpg"
}

# The picture of a scene object, at its own size (the player stretches it).
object() {  # frame, object number, size, background, then drawing arguments
  local name=$1 number=$2 size=$3 background=$4; shift 4
  "$draw" -size "$size" "xc:$background" "$@" -strip -quality 85 "Кадры/$name/Изображение_$number.jpg"
}

sea() { echo "fill $1 rectangle 0,$2 800,600"; }

# The menu: a night sea, the lighthouse and its beam, the title; the buttons
# lie over the dark middle.
mkdir -p меню
"$draw" -size 800x600 xc:'#0a1430' \
  -fill '#16224a' -draw 'rectangle 0,250 800,600' \
  -fill '#0c1838' -draw 'polygon 0,600 0,470 120,430 230,460 260,600' \
  -fill '#2a2430' -draw 'polygon 540,600 600,380 700,340 800,350 800,600' \
  -fill '#d8d0c0' -draw 'polygon 650,350 662,200 698,200 710,350' \
  -fill '#b02020' -draw 'polygon 655,300 705,300 702,270 658,270' \
  -fill '#202020' -draw 'rectangle 656,180 704,200' \
  -fill '#fff2a0' -draw 'polygon 680,190 0,120 0,230' -draw 'circle 680,190 680,178' \
  -fill '#303a5a' -draw 'roundrectangle 280,370 520,590 12,12' \
  -font "$bold" -pointsize 56 -fill '#f8e8b0' -gravity north -annotate +0+40 'Огонь маяка' \
  -font "$font" -pointsize 18 -fill '#c8d0e8' -annotate +0+112 'маленькая история о Тихой Гавани' \
  -strip -quality 85 меню/фон.jpg

# The game's own pictures for three of the buttons; Save and Load keep the
# player's built-in ones.
button() {  # file, caption
  "$draw" -size 200x30 xc:'#6b4423' -fill none -stroke '#d8b070' -strokewidth 2 \
    -draw 'rectangle 1,1 198,28' -stroke none -font "$bold" -pointsize 15 -fill '#f8e8c0' \
    -gravity center -annotate +0+0 "$2" -strip -quality 85 "меню/$1"
}
button 'новая игра.jpg' 'Новая игра'
button 'продолжить.jpg' 'Продолжить'
button 'выход.jpg' 'Выход'

# The pier at dusk: the setting sun, the pier and the boat, the dark lighthouse.
scene 'Пристань' '#f86010' \
  -fill '#ffd070' -draw 'circle 300,330 300,260' \
  -draw "$(sea '#1a3a6a' 330)" \
  -fill '#f0a040' -draw 'rectangle 240,350 360,354' -draw 'rectangle 260,370 340,373' \
  -fill '#5a3a1a' -draw 'rectangle 0,380 360,405' -draw 'rectangle 40,405 52,470' \
  -draw 'rectangle 180,405 192,470' -draw 'rectangle 320,405 332,470' \
  -fill '#3a2418' -draw 'polygon 380,420 520,420 500,450 400,450' -draw 'rectangle 446,340 450,420' \
  -fill '#e8e0d0' -draw 'polygon 452,345 452,410 500,410' \
  -fill '#3a2a2a' -draw 'polygon 560,330 640,190 720,170 800,180 800,330' \
  -fill '#d8d0c0' -draw 'polygon 682,175 692,70 718,70 728,175' \
  -fill '#b02020' -draw 'polygon 686,140 724,140 721,110 689,110' \
  -fill '#202020' -draw 'rectangle 688,50 722,70' -draw 'polygon 684,50 705,32 726,50'
panel 'Пристань'

# The shore: the nets on their poles, a purse caught in them.
scene 'Сети' '#60b0f8' \
  -draw "$(sea '#2a6ab0' 280)" -fill '#e8d098' -draw 'rectangle 0,400 800,600' \
  -fill '#5a3a1a' -draw 'rectangle 190,300 200,470' -draw 'rectangle 600,300 610,470' \
  -fill none -stroke '#4a3a2a' -strokewidth 2 \
  -draw 'line 200,310 600,310' -draw 'line 200,340 600,340' -draw 'line 200,370 600,370' \
  -draw 'line 200,400 600,400' -draw 'line 200,430 600,430' \
  -draw 'line 240,310 240,440' -draw 'line 300,310 300,440' -draw 'line 360,310 360,440' \
  -draw 'line 420,310 420,440' -draw 'line 480,310 480,440' -draw 'line 540,310 540,440' \
  -stroke none -fill '#7a3a10' -draw 'ellipse 450,380 34,24 0,360' -fill '#f0c020' -draw 'circle 450,372 450,366'
panel 'Сети'

# The square: a house with the notice board, the lit tavern; the well and the
# cat are scene objects of their own.
scene 'Площадь' '#f8b060' \
  -fill '#8a7a6a' -draw 'rectangle 0,380 800,600' \
  -fill '#a06040' -draw 'rectangle 20,200 300,390' -fill '#603020' -draw 'polygon 0,200 160,110 320,200' \
  -fill '#302018' -draw 'rectangle 70,230 120,270' -draw 'rectangle 200,230 250,270' \
  -fill '#705030' -draw 'rectangle 330,220 540,390' -fill '#402010' -draw 'polygon 315,220 435,150 555,220' \
  -fill '#ffe080' -draw 'rectangle 380,270 430,320' -draw 'rectangle 460,270 510,320' \
  -fill '#4a2a10' -draw 'rectangle 440,330 480,390' \
  -fill '#5a3a1a' -draw 'rectangle 70,350 80,420' -draw 'rectangle 270,350 280,420' \
  -fill '#8a5a2a' -draw 'rectangle 50,290 300,352'
panel 'Площадь'
# The well, stone under a little roof, over the sky and the street behind it.
object 'Площадь' 0 150x150 '#f8b060' \
  -fill '#8a7a6a' -draw 'rectangle 0,130 150,150' \
  -fill '#4a2a10' -draw 'polygon 5,40 75,5 145,40' -draw 'rectangle 20,40 28,95' -draw 'rectangle 122,40 130,95' \
  -fill '#7a7a8a' -draw 'rectangle 10,90 140,145' \
  -fill '#5a5a6a' -draw 'line 10,108 140,108' -draw 'line 10,126 140,126'
# The cat, sitting on the notice board.
object 'Площадь' 1 48x40 '#8a5a2a' \
  -fill '#202020' -draw 'ellipse 24,30 14,10 0,360' -draw 'circle 24,14 24,6' \
  -draw 'polygon 17,10 19,1 23,7' -draw 'polygon 31,10 29,1 25,7' -draw 'rectangle 36,26 46,30' \
  -fill '#f0d000' -draw 'point 21,13' -draw 'point 27,13'

# The notice itself, nailed to the board.
scene 'Объявление' '#b06010' \
  -fill '#f0e8d0' -draw 'rectangle 200,110 600,440' \
  -fill '#808080' -draw 'circle 215,125 215,120' -draw 'circle 585,125 585,120' \
  -font "$bold" -pointsize 30 -fill '#302010' -gravity north -annotate +0+140 'ПРОПАЛ' \
  -font "$font" -pointsize 20 -annotate +0+200 'смотритель маяка' -annotate +0+230 'Игнат' \
  -annotate +0+290 'Нашедшему —' -annotate +0+320 'награда!' \
  -font DejaVu-Serif-Italic -pointsize 18 -gravity northeast -annotate +220+390 'Староста'
panel 'Объявление'

scene 'Кот' '#b0b0f8' \
  -fill '#8a7a6a' -draw 'rectangle 0,420 800,600' \
  -fill '#e07820' -draw 'ellipse 400,380 110,90 0,360' -draw 'circle 400,250 400,185' \
  -draw 'polygon 345,215 350,150 385,195' -draw 'polygon 455,215 450,150 415,195' \
  -draw 'ellipse 540,430 70,14 0,360' \
  -fill '#40a040' -draw 'ellipse 375,245 10,14 0,360' -draw 'ellipse 425,245 10,14 0,360' \
  -fill '#101010' -draw 'ellipse 375,245 3,11 0,360' -draw 'ellipse 425,245 3,11 0,360' \
  -fill '#d06060' -draw 'polygon 392,272 408,272 400,282'
panel 'Кот'

scene 'Колодец' '#106060' \
  -fill '#0a4040' -draw 'rectangle 0,300 800,600' \
  -fill '#707070' -draw 'ellipse 400,400 240,90 0,360' -fill '#101818' -draw 'ellipse 400,390 190,58 0,360' \
  -fill '#6a4a2a' -draw 'polygon 340,230 460,230 445,330 355,330' -fill '#4a3018' -draw 'rectangle 336,224 464,236' \
  -fill '#f0c020' -draw 'circle 380,205 380,185' -draw 'rectangle 395,200 470,210' -draw 'rectangle 455,210 463,225' \
  -fill '#106060' -draw 'circle 380,205 380,197'
panel 'Колодец'

# The tavern: the counter, barrels, the fire; the price list is a text object
# on the blackboard.
scene 'Трактир' '#601010' \
  -fill '#4a2010' -draw 'rectangle 0,200 800,600' -fill '#3a1808' -draw 'rectangle 0,430 800,600' \
  -fill '#1e2a1e' -draw 'rectangle 500,135 770,195' \
  -fill '#7a4a20' -draw 'rectangle 0,330 470,440' -fill '#5a3010' -draw 'rectangle 0,330 470,345' \
  -fill '#8a5a2a' -draw 'ellipse 100,290 40,40 0,360' -draw 'ellipse 200,290 40,40 0,360' \
  -fill '#303030' -draw 'rectangle 560,260 760,430' -fill '#ff8020' -draw 'polygon 600,430 630,330 660,400 690,310 720,430' \
  -fill '#ffd040' -draw 'polygon 630,430 650,370 670,430'
panel 'Трактир'

# Two dice on the table. pips: cx,cy pairs for each pip of a die.
dice() {  # left die's pips, right die's pips
  local args=(-fill '#2a6a3a' -draw 'rectangle 0,300 800,600'
              -fill '#f8f8f0' -draw 'roundrectangle 250,330 370,450 14,14' -draw 'roundrectangle 430,330 550,450 14,14'
              -fill '#101010')
  local pip
  for pip in $1; do args+=(-draw "circle ${pip%,*},${pip#*,} $((${pip%,*} + 9)),${pip#*,}"); done
  for pip in $2; do args+=(-draw "circle $((${pip%,*} + 180)),${pip#*,} $((${pip%,*} + 189)),${pip#*,}"); done
  printf '%s\n' "${args[@]}"
}
six='280,360 280,390 280,420 340,360 340,390 340,420'
mapfile -t win < <(dice "$six" "$six")
scene 'Выигрыш' '#f8f810' "${win[@]}"
panel 'Выигрыш'
mapfile -t lose < <(dice '310,390' '280,360 340,420')
scene 'Проигрыш' '#6060b0' "${lose[@]}"
panel 'Проигрыш'

scene 'Слухи' '#b06060' \
  -fill '#5a2a2a' -draw 'rectangle 0,250 800,600' \
  -fill '#2a1a1a' -draw 'circle 400,230 400,170' -draw 'polygon 280,480 320,320 480,320 520,480' \
  -fill '#f0e0c0' -draw 'rectangle 590,330 610,400' -fill '#ffd040' -draw 'ellipse 600,318 7,14 0,360'
panel 'Слухи'

scene 'Лавка' '#60b060' \
  -fill '#5a3a1a' -draw 'rectangle 60,200 740,215' -draw 'rectangle 60,320 740,335' \
  -fill '#c0c0d0' -draw 'rectangle 100,140 140,200' -draw 'rectangle 180,150 220,200' -draw 'rectangle 260,140 300,200' \
  -fill '#c08040' -draw 'circle 400,275 400,235' -draw 'circle 500,275 500,235' \
  -fill '#f0e8d0' -draw 'rectangle 600,260 616,320' -draw 'rectangle 640,260 656,320' -draw 'rectangle 680,260 696,320' \
  -fill '#806040' -draw 'rectangle 0,400 800,600'
panel 'Лавка'

scene 'Покупка' '#b0f860' \
  -fill '#a0a0c0' -draw 'ellipse 400,330 120,110 0,360' -draw 'rectangle 370,170 430,230' \
  -fill '#5a3a1a' -draw 'rectangle 362,150 438,172' \
  -fill '#e0b020' -draw 'ellipse 400,360 100,70 0,180'
panel 'Покупка'

# The map, with no dialogue panel: the sea along its bottom edge, the places
# that the text objects name; the compass is a graphic object.
scene 'Карта' '#f8f8b0' \
  -fill '#3070b0' -draw 'polygon 0,600 0,500 200,470 420,500 600,430 800,380 800,600' \
  -fill '#8a6a3a' -draw 'rectangle 140,465 200,475' \
  -fill '#a06040' -draw 'rectangle 300,290 340,320' -draw 'rectangle 360,280 400,320' -draw 'rectangle 420,295 450,320' \
  -fill '#d8d0c0' -draw 'polygon 690,390 696,330 714,330 720,390' -fill '#b02020' -draw 'rectangle 694,345 716,355' \
  -fill none -stroke '#8a6a3a' -strokewidth 3 \
  -draw 'stroke-dasharray 6 6 polyline 180,460 260,380 330,330' \
  -draw 'stroke-dasharray 6 6 polyline 450,310 560,330 690,380' \
  -stroke '#6a4a2a' -strokewidth 2 -draw 'rectangle 6,6 793,593'
object 'Карта' 0 110x110 '#f8f8b0' \
  -fill none -stroke '#6a4a2a' -strokewidth 3 -draw 'circle 55,55 55,8' -stroke none \
  -fill '#b02020' -draw 'polygon 55,10 47,55 63,55' -fill '#3a2a10' -draw 'polygon 55,100 47,55 63,55' \
  -font "$bold" -pointsize 14 -fill '#3a2a10' -draw 'text 50,28 "С"'

scene 'Тропа' '#606010' \
  -fill '#5a5a50' -draw 'polygon 0,600 0,300 150,240 300,280 420,200 560,230 800,150 800,600' \
  -fill '#3a3a34' -draw 'polygon 100,600 180,420 260,600' -draw 'polygon 600,600 680,380 760,600' \
  -fill none -stroke '#c0a070' -strokewidth 10 -draw 'polyline 380,600 300,480 480,380 360,300 520,220' \
  -stroke none -fill '#d8d0c0' -draw 'polygon 600,200 606,120 626,120 632,200' -fill '#202020' -draw 'rectangle 604,104 628,120'
panel 'Тропа'

scene 'Туман' '#b0b0b0' \
  -fill '#9a9a9a' -draw 'polygon 0,600 0,330 200,290 400,340 600,300 800,340 800,600' \
  -fill '#c8c8c8' -draw 'ellipse 200,330 240,30 0,360' -draw 'ellipse 600,400 260,36 0,360' \
  -draw 'ellipse 300,460 300,30 0,360' \
  -fill '#7a7a7a' -draw 'polygon 520,300 540,230 560,300'
panel 'Туман'

stars=()
for star in 60,140 120,90 200,160 260,70 330,130 410,80 470,170 540,110 610,60 650,160 700,90 730,200 90,230 380,220; do
  stars+=(-draw "circle ${star%,*},${star#*,} $((${star%,*} + 2)),${star#*,}")
done
scene 'Звёзды' '#101060' -fill '#f8f8ff' "${stars[@]}" \
  -draw "$(sea '#081838' 360)" \
  -fill '#202028' -draw 'polygon 500,360 580,260 700,250 800,270 800,360' \
  -fill '#d8d0c0' -draw 'polygon 650,255 656,180 676,180 682,255' -fill '#202020' -draw 'rectangle 654,164 678,180'
panel 'Звёзды'

scene 'Маяк' '#1060b0' \
  -fill '#3a3a40' -draw 'polygon 0,600 0,470 200,440 600,450 800,430 800,600' \
  -fill '#e8e0d0' -draw 'polygon 300,470 340,110 460,110 500,470' \
  -fill '#b02020' -draw 'polygon 318,310 482,310 475,250 325,250' -draw 'polygon 336,150 464,150 460,120 340,120' \
  -fill '#202020' -draw 'rectangle 330,70 470,110' -draw 'polygon 320,70 400,30 480,70' \
  -fill '#4a2a10' -draw 'roundrectangle 365,370 435,470 8,8' -fill '#c0a030' -draw 'circle 420,420 420,414'
panel 'Маяк'

# 'Темнота' has no background picture: its frame hides the background.
mkdir -p 'Кадры/Темнота'
panel 'Темнота'

scene 'Лестница' '#601060' \
  -fill '#3a0a3a' -draw 'rectangle 0,160 800,600' \
  -fill '#8a6a8a' -draw 'polygon 100,600 300,540 300,560 120,620' -draw 'polygon 300,520 500,470 500,490 300,540' \
  -draw 'polygon 500,450 640,400 640,420 500,470' -draw 'polygon 640,380 560,320 560,340 640,400' \
  -draw 'polygon 560,300 420,260 420,280 560,320' -draw 'polygon 420,240 330,190 330,210 420,260' \
  -fill '#ffe0a0' -draw 'circle 300,175 300,160'
panel 'Лестница'

scene 'Фонарная' '#f8b010' \
  -fill '#5a4a3a' -draw 'rectangle 0,420 800,600' \
  -fill '#c0e0f0' -draw 'ellipse 430,270 120,150 0,360' -fill '#90b8d0' -draw 'ellipse 430,270 70,110 0,360' \
  -fill '#404040' -draw 'rectangle 380,380 480,420' \
  -fill '#3a3a5a' -draw 'ellipse 170,430 110,30 0,360' -fill '#e0b090' -draw 'circle 60,420 60,398'
panel 'Фонарная'

scene 'Огонь' '#f8f860' \
  -fill '#fff8d0' -draw 'polygon 400,260 0,180 0,340' -draw 'polygon 400,260 800,200 800,330' \
  -fill '#ffa020' -draw 'circle 400,260 400,200' -fill '#fff0a0' -draw 'circle 400,260 400,225' \
  -fill '#404040' -draw 'rectangle 340,330 460,420' -fill '#5a4a3a' -draw 'rectangle 0,420 800,600'
panel 'Огонь'

scene 'Корабль' '#1010b0' \
  -draw "$(sea '#0a1a4a' 330)" \
  -fill '#fff2a0' -draw 'polygon 0,200 800,250 800,290 0,215' \
  -fill '#2a1a10' -draw 'polygon 250,330 550,330 520,385 280,385' \
  -fill '#5a3a1a' -draw 'rectangle 340,170 348,330' -draw 'rectangle 450,190 458,330' \
  -fill '#f0f0e8' -draw 'polygon 350,180 420,230 350,310' -draw 'polygon 460,200 520,250 460,310'
panel 'Корабль'

scene 'Награда' '#60b0b0' \
  -fill '#ffe080' -draw 'circle 120,200 120,150' \
  -fill '#8a7a6a' -draw 'rectangle 0,400 800,600' \
  -fill '#a06040' -draw 'rectangle 420,240 700,400' -fill '#603020' -draw 'polygon 400,240 560,150 720,240' \
  -fill '#3a3a5a' -draw 'rectangle 250,300 290,400' -fill '#e0b090' -draw 'circle 270,285 270,265' \
  -fill '#f0c020' -draw 'circle 320,330 320,320'
panel 'Награда'

# Dawn: the journal of the journey is the background text, over the flat sky.
scene 'Рассвет' '#f8b0f8' \
  -fill '#ffd080' -draw 'circle 240,350 240,270' \
  -draw "$(sea '#1a3a6a' 350)" \
  -fill '#f8c0a0' -draw 'rectangle 180,370 300,374' -draw 'rectangle 200,390 280,393' \
  -fill '#3a2a2a' -draw 'polygon 560,350 640,240 720,220 800,230 800,350' \
  -fill '#d8d0c0' -draw 'polygon 682,225 692,120 718,120 728,225' \
  -fill '#ffe860' -draw 'rectangle 688,100 722,120'
panel 'Рассвет'
