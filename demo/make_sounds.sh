#!/usr/bin/env bash
# Makes the demo game's sounds from code: the menu and dialogue sounds, the
# music of the frames that have their own ("фон.mp3") and the frames' one-shot
# sounds ("звук.mp3"). The results are committed, so playing the demo needs
# none of this; run it after changing a sound here.
# Needs sox and lame (apt-get install sox lame).
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

encode() {  # wav, mp3
  lame --quiet -b 64 "$1" "$2"
}

mp3() {  # name, then sox arguments after the input
  local name=$1; shift
  sox -n -r 44100 -c 2 -b 16 "$work/out.wav" "$@"
  encode "$work/out.wav" "$name"
}

# Several short sounds one after the other, each from its own sox synth
# arguments (one string each).
sequence() {  # name, then one string of synth arguments per part
  local name=$1; shift
  local parts=() part
  for part in "$@"; do
    # shellcheck disable=SC2086  # each part is a list of sox arguments
    sox -n -r 44100 -c 2 -b 16 "$work/part-${#parts[@]}.wav" $part
    parts+=("$work/part-${#parts[@]}.wav")
  done
  sox "${parts[@]}" "$work/out.wav"
  encode "$work/out.wav" "$name"
}

# A slow melody of plucked notes, with some reverb.
melody() {  # name, note length in seconds, then the notes
  local name=$1 length=$2; shift 2
  local parts=() note
  for note in "$@"; do
    sox -n -r 44100 -c 2 -b 16 "$work/note-${#parts[@]}.wav" synth "$length" pluck "$note" vol 0.6 fade 0 "$length" 0.2
    parts+=("$work/note-${#parts[@]}.wav")
  done
  sox "${parts[@]}" "$work/out.wav" reverb 30
  encode "$work/out.wav" "$name"
}

mkdir -p звуки
melody звуки/фон.mp3 0.45 A3 C4 E4 A4 G4 E4 C4 D4 E4 C4 A3 E3
mp3 'звуки/выбор меню.mp3' synth 0.06 sine 1200 vol 0.3 fade 0 0.06 0.03
mp3 'звуки/нажатие меню.mp3' synth 0.12 sine 660:990 vol 0.4 fade 0 0.12 0.06
mp3 'звуки/выбор диалога.mp3' synth 0.05 sine 900 vol 0.25 fade 0 0.05 0.03
mp3 'звуки/нажатие диалога.mp3' synth 0.1 square 440:880 vol 0.2 fade 0 0.1 0.05

# Frame music, looping while the story stays there.
melody 'Кадры/Пристань/фон.mp3' 0.5 D4 F4 A4 D5 C5 A4 F4 G4 A4 F4 D4 A3
melody 'Кадры/Трактир/фон.mp3' 0.25 G4 B4 D5 B4 G4 B4 D5 G5 F#5 D5 A4 D5 F#5 D5 A4 F#4
melody 'Кадры/Тропа/фон.mp3' 0.6 E3 B3 E4 G4 F#4 D4 B3 A3
melody 'Кадры/Фонарная/фон.mp3' 0.4 C4 C4 G3 G3 Ab3 Ab3 G3 G3 C4 Eb4 D4 B3
melody 'Кадры/Рассвет/фон.mp3' 0.5 C4 E4 G4 C5 B4 G4 A4 F4 G4 E4 D4 C4

# Frame sounds, played once.
coins='synth 0.08 sine 2400 vol 0.3 fade 0 0.08 0.05'
sequence 'Кадры/Сети/звук.mp3' "$coins" "$coins" "synth 0.12 sine 3000 vol 0.3 fade 0 0.12 0.1"
mp3 'Кадры/Колодец/звук.mp3' synth 0.8 brownnoise vol 0.4 fade 0.02 0.8 0.6 lowpass 900
dice='synth 0.03 whitenoise vol 0.4 fade 0 0.03 0.02'
gap='synth 0.07 sine 0 vol 0'
sequence 'Кадры/Выигрыш/звук.mp3' "$dice" "$gap" "$dice" "$gap" "$dice" "synth 0.3 sine 880:1320 vol 0.3 fade 0 0.3 0.1"
sequence 'Кадры/Проигрыш/звук.mp3' "$dice" "$gap" "$dice" "$gap" "$dice" "synth 0.3 sine 440:220 vol 0.3 fade 0 0.3 0.1"
sequence 'Кадры/Покупка/звук.mp3' "$coins" "$gap" "$coins"
mp3 'Кадры/Туман/звук.mp3' synth 1.4 sawtooth 98 vol 0.25 fade 0.2 1.4 0.5 lowpass 500
mp3 'Кадры/Темнота/звук.mp3' synth 0.9 sine 180:320 tremolo 14 80 vol 0.3 fade 0.05 0.9 0.3
mp3 'Кадры/Огонь/звук.mp3' synth 1.0 pinknoise vol 0.4 fade 0.3 1.0 0.6 highpass 600
