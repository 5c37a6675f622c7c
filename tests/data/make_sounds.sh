#!/usr/bin/env bash
# Makes the small MP3 files the sound tests play: tones of known pitch and
# length. The results are committed; run this after changing a sound here.
# Needs sox and lame (apt-get install sox lame).
set -euo pipefail
cd "$(dirname "$0")"
tone() {  # name seconds rate channels frequency
  sox -n -r "$3" -c "$4" -b 16 "/tmp/$1.wav" synth "$2" sine "$5" vol 0.5
  lame --quiet -b 64 "/tmp/$1.wav" "$1.mp3"
  rm "/tmp/$1.wav"
}
tone tone-440-stereo 0.5 44100 2 440
tone tone-880-mono-22k 0.3 22050 1 880
tone click 0.05 44100 1 1000
