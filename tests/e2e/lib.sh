# Shared by the end-to-end scripts: a copy of the game, the real program in
# it, the mouse and keyboard, and checks on the screen's pixels. Sourced, not
# run; the script first calls own_display "$@".
#
# The screen is 1024x768 unless the script sets KADRY_E2E_SCREEN before
# own_display (tests/support/with_display.sh). The menu, 800x600, is centred
# at 112,84, and the player window takes the same place. Every position the
# scripts name is in the windows' own coordinates: a script that shows the
# game scaled sets view_at to where the game's pixel 0,0 lies on the screen
# and how many screen pixels one of the game's takes. Each script runs on a
# bare display and, with KADRY_E2E_WM=openbox, under a window manager.

e2e=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
origin_x=112
origin_y=84
zoom_num=1 zoom_den=1

view_at() {  # x, y, factor as a fraction num/den
  origin_x=$1 origin_y=$2 zoom_num=${3%/*} zoom_den=${3#*/}
}

# "x,y" or "x0,y0,x1,y1" of the windows, on the screen: the middle of the
# screen pixels that show the game's pixel.
to_screen() {
  local IFS=, out= i
  local -a v
  read -r -a v <<<"$1"
  for ((i = 0; i < ${#v[@]}; i += 2)); do
    out+="${out:+,}$(((2 * v[i] + 1) * zoom_num / (2 * zoom_den) + origin_x)),$(((2 * v[i + 1] + 1) * zoom_num / (2 * zoom_den) + origin_y))"
  done
  echo "$out"
}

# Runs the calling script again on a virtual display of its own: the tests
# move the pointer and type, which must not reach a desktop.
# With KADRY_E2E_LAYOUT (ru, fr, de ...) the keyboard has that layout, as
# the players of these games type.
own_display() {
  [ -n "${KADRY_E2E_DISPLAY:-}" ] || KADRY_E2E_DISPLAY=1 DISPLAY= exec "$e2e/../support/with_display.sh" "$0" "$@"
  [ -z "${KADRY_E2E_LAYOUT:-}" ] || setxkbmap "$KADRY_E2E_LAYOUT" || { echo "not ok - no layout $KADRY_E2E_LAYOUT"; exit 1; }
}

# A copy of the game folder in a temporary folder, $game, with the program
# linked into it under the name given: the game folder is the folder of the
# program file as started.
make_game() {  # program, game folder, program name
  game=$(mktemp -d)
  trap 'stop_player; rm -rf "$game"' EXIT
  # The player remembers the user's choice of full screen and scale; each
  # script starts from none.
  export XDG_CONFIG_HOME="$game/.config"
  # Nor does it find the faces it found in runs before, nor saves of them.
  export XDG_CACHE_HOME="$game/.cache"
  export XDG_DATA_HOME="$game/.local/share"
  cp -r "$2/." "$game/"
  rm -f "$game"/*.exe "$game/kadry" "$game/игра.ini"
  ln -s "$1" "$game/$3"
  program_name=$3
  program=$1
}

# Starts the program from the game folder, with the arguments given. The
# sanitizer build's leak checks belong to the unit tests: the desktop's own
# libraries (D-Bus, X) keep memory that no program frees.
# The sound goes nowhere, unless a script names SDL's disk driver in
# KADRY_E2E_AUDIO to hear it in $game/sound.raw.
start_player() {
  (cd "$game" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    SDL_AUDIODRIVER="${KADRY_E2E_AUDIO:-dummy}" SDL_DISKAUDIOFILE="$game/sound.raw" \
    exec "./$program_name" "$@" >>"$game/log" 2>&1) &
  player=$!
}

# Starts the program itself (not the link in the game), from the folder and
# with the arguments given, as a user starts an installed player.
start_installed_player() {  # folder, arguments...
  local from=$1; shift
  start_program "$from" "$program" "$@"
}

# Starts a program file (the player, or a link to it) from a folder.
start_program() {  # folder, program file, arguments...
  local from=$1 file=$2; shift 2
  (cd "$from" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
    exec "$file" "$@" >>"$game/log" 2>&1) &
  player=$!
}

stop_player() {
  [ -z "${player:-}" ] || kill "$player" 2>/dev/null || true
}

step=0
pass() {
  step=$((step + 1))
  echo "ok $step - $1"
}
fail() {
  step=$((step + 1))
  echo "not ok $step - $1"
  [ ! -s "$game/log" ] || sed 's/^/# /' "$game/log"
  # Where the windows stood tells a window that was never shown from one
  # that was shown elsewhere or left unpainted.
  xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x.*\)/# window \1/p' || true
  if [ -n "${player:-}" ]; then
    if kill -0 "$player" 2>/dev/null; then
      # What the program was doing, where gdb is installed.
      command -v gdb >/dev/null && gdb -p "$player" -batch -ex "thread apply all bt" 2>&1 | sed -n 's/^\(#\|Thread\)/# gdb &/p' || true
    else
      local status=0
      wait "$player" || status=$?
      echo "# the program had ended with status $status"
    fi
  fi
  exit 1
}

# A dump of the whole screen. The X server refuses one now and then while a
# window is being mapped; the callers simply try again.
shoot() {  # file
  xwd -root -silent -out "$1" 2>/dev/null
}

# How the scripts wait does not depend on the machine's speed: they poll for
# what they expect, every KADRY_E2E_POLL seconds (0: as fast as the machine
# goes), up to a patience far beyond what any machine needs. KADRY_E2E_LAG
# delays each press and key, as a loaded machine would.
poll=${KADRY_E2E_POLL:-0.1}
lag=${KADRY_E2E_LAG:-0}
patience_s=60
now_ms() { date +%s%3N; }

# Polls the screen until screen.py's check holds; its output is left in $seen.
look() {  # what, then screen.py's check, the place and the check's arguments
  local what=$1 check=$2 where until
  where=$(to_screen "$3")
  shift 3
  seen="no screen dump could be taken"
  until=$(($(now_ms) + patience_s * 1000))
  while [ "$(now_ms)" -lt "$until" ]; do
    if shoot "$game/shot.xwd" && seen=$(python3 "$e2e/screen.py" "$check" "$game/shot.xwd" "$where" "$@"); then
      pass "$what"
      return
    fi
    sleep "$poll"
  done
  fail "$what: $seen"
}
# A pixel near a colour, or near one of several (a/b/c); $seen tells which.
expect() { look "$1" pixel "$2" "$3"; }  # what, x,y, colours
# Some pixels of a colour in a rectangle (text drawn there), or none.
expect_some() { look "$1" some "$2" "$3" "${4:-1}"; }  # what, x0,y0,x1,y1, colour[, at least]
expect_none() { look "$1" none "$2" "$3"; }            # what, x0,y0,x1,y1, colour

# Polls the sound written so far until its last seconds are as loud as
# said: their peak above or below a level (sound_level.py).
expect_sound() {  # what, seconds, above|below, level
  local until level=none
  until=$(($(now_ms) + patience_s * 1000))
  while [ "$(now_ms)" -lt "$until" ]; do
    if level=$(python3 "$e2e/sound_level.py" "$game/sound.raw" "$2" "$3" "$4"); then
      pass "$1"
      return
    fi
    sleep "$poll"
  done
  fail "$1: the peak of the last $2 s is $level"
}
# The peak of the last seconds of the sound written so far.
sound_peak() { python3 "$e2e/sound_level.py" "$game/sound.raw" "$1" || true; }  # seconds

# Mouse and keyboard, at points of the windows. Two presses at one place
# within the double-click time are a double-click, which moves the game on
# once, as it should; every press of the scripts goes through press_at,
# which leaves more than that time between two presses at one place however
# fast the script runs. The time is the program's own (KADRY_DOUBLE_CLICK_MS,
# from the build).
double_click_ms=${KADRY_DOUBLE_CLICK_MS:?the build names the double-click time}
last_press_x=-100 last_press_y=-100 last_press_ms=0
press_at() {  # screen x, y
  local since
  [ "$lag" = 0 ] || sleep "$lag"
  if [ $(($1 - last_press_x)) -ge -8 ] && [ $(($1 - last_press_x)) -le 8 ] &&
     [ $(($2 - last_press_y)) -ge -8 ] && [ $(($2 - last_press_y)) -le 8 ]; then
    since=$(($(now_ms) - last_press_ms))
    while [ "$since" -le "$double_click_ms" ]; do
      sleep 0.05
      since=$(($(now_ms) - last_press_ms))
    done
  fi
  xdotool mousemove "$1" "$2" click 1
  last_press_x=$1 last_press_y=$2 last_press_ms=$(now_ms)
}
click() { press_at $(to_screen "$1,$2" | tr , ' '); }
point() {
  [ "$lag" = 0 ] || sleep "$lag"
  xdotool mousemove $(to_screen "$1,$2" | tr , ' ')
}
# Letters and digits are pressed by their place, named as the US layout
# names them (h, 2): what such a key sends is its keycode, whatever letter
# the layout in use gives it, as a player's fingers press it. xdotool, given
# a letter, would find it wherever the layout puts it, or put it on a spare
# key. The other keys (Escape, Return, space, the arrows, F1, alt, ctrl) lie
# at one place in every layout and go by their names, which xdotool reads
# unmistakably (it would read the keycode 9 of Escape as the digit 9).
declare -A keycode=()
for i in 1 2 3 4 5 6 7 8 9; do keycode[$i]=$((9 + i)); done
keycode[0]=19
row=qwertyuiop; for ((i = 0; i < 10; i++)); do keycode[${row:i:1}]=$((24 + i)); done
row=asdfghjkl; for ((i = 0; i < 9; i++)); do keycode[${row:i:1}]=$((38 + i)); done
row=zxcvbnm; for ((i = 0; i < 7; i++)); do keycode[${row:i:1}]=$((52 + i)); done
key() {  # a key or keys joined by +, by their US names (alt+Return)
  local IFS=+ name codes=
  for name in $1; do codes+="${codes:++}${keycode[$name]:-$name}"; done
  [ "$lag" = 0 ] || sleep "$lag"
  xdotool key "$codes"
}
# The menu lies where the player window lies.
menu_xy() { echo "$1,$2"; }
menu_click() { click "$1" "$2"; }
menu_point() { point "$1" "$2"; }

# The window manager's close of the active window, which is at (x, y): Alt+F4
# under openbox, and without a manager the message that one would send.
wm_close() {  # x, y
  if [ "${KADRY_E2E_WM:-}" = openbox ]; then
    point "$1" "$2"
    key alt+F4
  else
    python3 "$e2e/wm_close.py" $(to_screen "$1,$2" | tr , ' ')
  fi
}

# The program's message box: its caption bar, above every other window.
box_caption=99b4d1

# After Exit: the program must end by itself, and without a failure (or with
# the status given).
expect_exit() {  # [what, status]
  local what=${1:-Exit ends the program} expected=${2:-0} status=0
  local until=$(($(now_ms) + patience_s * 1000))
  while kill -0 "$player" 2>/dev/null && [ "$(now_ms)" -lt "$until" ]; do sleep "$poll"; done
  if kill -0 "$player" 2>/dev/null; then fail "$what: the program did not end"; fi
  wait "$player" || status=$?
  player=
  if [ "$status" = "$expected" ]; then pass "$what"; else fail "$what: the program ended with status $status"; fi
}
