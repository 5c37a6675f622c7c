#!/usr/bin/env bash
# Makes the small sound files the sound tests play: tones of known pitch and
# length, of every kind the player reads. Each is named .mp3 whatever it
# holds, as games name them. The results are committed; run this after
# changing a sound here; `make_sounds.sh all` also
# remakes the first three, which other tests measure.
# Needs sox, lame, twolame and vorbis-tools (apt-get install sox
# libsox-fmt-base lame twolame vorbis-tools).
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wave() {  # wav seconds rate channels frequency [sox output options]
  # In stereo the right channel sounds a fifth higher, so a swap shows.
  local tones=(sine "$5")
  [ "$4" = 2 ] && tones+=(sine "$(($5 * 3 / 2))")
  sox -n -r "$3" -c "$4" -b 16 "${@:6}" "$1" synth "$2" "${tones[@]}" vol 0.5
}
tone() {  # name seconds rate channels frequency
  wave "$work/$1.wav" "$2" "$3" "$4" "$5"
  lame --quiet -b 64 "$work/$1.wav" "$1.mp3"
}
kind() {  # name rate channels: 0.5 s of 440 Hz, kept at the file's rate
  wave "$work/$1.wav" 0.5 "$2" "$3" 440
  lame --quiet -b 128 --resample "$(echo "scale=2; $2 / 1000" | bc)" "$work/$1.wav" "$1.mp3"
}
if [ "${1:-}" = all ]; then
  tone tone-440-stereo 0.5 44100 2 440
  tone tone-880-mono-22k 0.3 22050 1 880
  tone click 0.05 44100 1 1000
fi

# Half a second of 440 Hz in each kind, 660 Hz on the right in stereo:
# whole waves, so a loop joins without a step.
for rate in 22050 44100 48000; do
  for channels in 1 2; do kind "kind-mp3-$rate-$channels" "$rate" "$channels"; done
done
wave "$work/mp2.wav" 0.5 44100 2 440
twolame --quiet -b 128 "$work/mp2.wav" kind-mp2.mp3
wave kind-wav-u8.mp3 0.5 11025 1 440 -t wav -e unsigned-integer -b 8
wave kind-wav-s16.mp3 0.5 22050 2 440 -t wav
# sox writes the left channel's first sample into the right channel's block
# header of a stereo IMA ADPCM file, so only mono is made of that kind.
wave kind-wav-ima-adpcm-1.mp3 0.5 22050 1 440 -t wav -e ima-adpcm -b 4
for channels in 1 2; do
  wave "kind-wav-ms-adpcm-$channels.mp3" 0.5 22050 "$channels" 440 -t wav -e ms-adpcm -b 4
done
# The encodings of Windows' Sound Recorder: the telephone codes at 8 kHz,
# and GSM 6.10.
wave kind-wav-a-law-1.mp3 0.5 8000 1 440 -t wav -e a-law -b 8
wave kind-wav-a-law-2.mp3 0.5 8000 2 440 -t wav -e a-law -b 8
wave kind-wav-u-law-1.mp3 0.5 8000 1 440 -t wav -e u-law -b 8
wave kind-wav-gsm.mp3 0.5 8000 1 440 -t wav -e gsm-full-rate
# An MP3 in a RIFF WAVE file, as Windows' tools wrapped one (format 0x55,
# the MPEG layer 3 format chunk, a fact chunk).
wave "$work/riff.wav" 0.5 44100 2 440
lame --quiet -b 128 "$work/riff.wav" "$work/riff.mp3"
python3 - "$work/riff.mp3" kind-wav-mp3.mp3 <<'PY'
import struct, sys
mp3 = open(sys.argv[1], "rb").read()
fmt = struct.pack("<HHIIHHHHIHHH", 0x55, 2, 44100, 16000, 1, 0, 12, 1, 2, 418, 1, 1393)
fact = struct.pack("<I", 22050)
body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", 4) + fact
body += b"data" + struct.pack("<I", len(mp3)) + mp3 + (b"\0" if len(mp3) % 2 else b"")
open(sys.argv[2], "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
PY
wave "$work/ogg.wav" 0.5 44100 2 440
oggenc --quiet -q 0 "$work/ogg.wav" -o kind-ogg-vorbis.mp3

# 22.05 kHz mono at 440 Hz, then 44.1 kHz stereo at 880 Hz, in one MPEG
# stream: no info frame, which would end the stream after its first part.
wave "$work/first.wav" 0.5 22050 1 440
wave "$work/second.wav" 0.5 44100 2 880
lame --quiet -t -b 64 --resample 22.05 "$work/first.wav" "$work/first.mp3"
lame --quiet -t -b 128 --resample 44.1 "$work/second.wav" "$work/second.mp3"
cat "$work/first.mp3" "$work/second.mp3" > format-change.mp3
