#!/usr/bin/env bash
# Makes the demo game's sounds from code. The results are committed, so
# playing the demo needs none of this; run it after changing a sound here.
# Needs sox and lame (apt-get install sox lame).
set -euo pipefail
cd "$(dirname "$0")"

mp3() {  # name, then sox synth arguments
  local name=$1; shift
  sox -n -r 44100 -c 2 -b 16 /tmp/kadry-demo.wav "$@"
  lame --quiet -b 96 /tmp/kadry-demo.wav "$name"
  rm /tmp/kadry-demo.wav
}

# A slow melody of plucked notes, for the menu and the forest.
melody() {  # name, then the notes
  local name=$1; shift
  local parts=()
  for note in "$@"; do
    sox -n -r 44100 -c 2 -b 16 "/tmp/kadry-note-${#parts[@]}.wav" synth 0.45 pluck "$note" vol 0.6 fade 0 0.45 0.2
    parts+=("/tmp/kadry-note-${#parts[@]}.wav")
  done
  sox "${parts[@]}" /tmp/kadry-demo.wav reverb 30
  lame --quiet -b 96 /tmp/kadry-demo.wav "$name"
  rm -f /tmp/kadry-demo.wav "${parts[@]}"
}

mkdir -p звуки
melody звуки/фон.mp3 A3 C4 E4 A4 G4 E4 C4 D4 E4 C4 A3 E3
mp3 'звуки/выбор меню.mp3' synth 0.06 sine 1200 vol 0.3 fade 0 0.06 0.03
mp3 'звуки/нажатие меню.mp3' synth 0.12 sine 660:990 vol 0.4 fade 0 0.12 0.06
mp3 'звуки/выбор диалога.mp3' synth 0.05 sine 900 vol 0.25 fade 0 0.05 0.03
mp3 'звуки/нажатие диалога.mp3' synth 0.1 square 440:880 vol 0.2 fade 0 0.1 0.05
melody 'Кадры/Лес/фон.mp3' E3 G3 B3 E4 D4 B3 G3 A3
mp3 'Кадры/Река/звук.mp3' synth 1.5 brownnoise vol 0.3 fade 0.3 1.5 0.6
