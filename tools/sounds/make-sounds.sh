#!/usr/bin/env bash
# Makes the game's sound clips: the effects and the music under content/sounds/ with sox, and the
# voice lines under content/Audios/Vocals/<Language>/ with espeak-ng (a short tone stands in where a
# language has no voice). The made files are committed; run this only to remake them.
#   tools/sounds/make-sounds.sh [content-dir]
set -euo pipefail

CONTENT="${1:-$(cd "$(dirname "$0")/../.." && pwd)/content}"
SOUNDS="$CONTENT/sounds"
VOCALS="$CONTENT/Audios/Vocals"
for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "make-sounds: $tool is missing (tools/install-deps.sh installs it)" >&2; exit 1; }
done
mkdir -p "$SOUNDS/music" "$VOCALS"

# Effects: mono, 16 bit, 22.05 kHz WAV; short, so the files stay small.
FMT=(-r 22050 -c 1 -b 16)
fx() { local name="$1"; shift; sox -n "${FMT[@]}" "$SOUNDS/$name.wav" "$@"; }
# A sequence of tones: tones NAME DURATION FREQ... (each tone DURATION seconds, gently faded).
tones() {
  local name="$1" len="$2"; shift 2
  local parts=() i=0
  for f in "$@"; do
    sox -n "${FMT[@]}" "/tmp/make-sounds-$$-$i.wav" synth "$len" sine "$f" fade q 0.005 "$len" 0.04 vol 0.6
    parts+=("/tmp/make-sounds-$$-$i.wav"); i=$((i + 1))
  done
  sox "${parts[@]}" "$SOUNDS/$name.wav"
  rm -f "${parts[@]}"
}

for i in 1 2 3 4; do
  fx "Skidmarks$i" synth 0.5 pinknoise lowpass $((900 + 250 * i)) highpass 300 vol 0.5
done
fx Scrape synth 0.4 brownnoise bandpass 2500 800 tremolo 30 60 vol 0.8 fade q 0.01 0.4 0.1
fx Crash synth 0.45 brownnoise synth 0.45 sine mix 70 lowpass 2500 fade q 0.002 0.45 0.35 vol 0.9
fx Landing synth 0.25 sine 90-40 synth 0.25 brownnoise mix lowpass 600 fade q 0.002 0.25 0.2
fx Bounce synth 0.3 sine 180-520 fade q 0.005 0.3 0.15 vol 0.7
fx Backfire synth 0.15 brownnoise lowpass 900 fade q 0.001 0.15 0.13 gain 1 vol 0.8
fx Shoot synth 0.12 whitenoise lowpass 3000 fade q 0.001 0.12 0.1 vol 0.8
fx Missile synth 0.6 pinknoise bandpass 1800 1200 fade q 0.05 0.6 0.2 vol 0.7
fx Helicopter synth 0.5 brownnoise lowpass 500 tremolo 18 90 vol 0.9
fx Laser synth 0.25 square 1800-300 fade q 0.002 0.25 0.08 vol 0.3
fx Explosion synth 0.8 brownnoise lowpass 1200 fade q 0.002 0.8 0.7 gain 1 vol 0.9
fx LightSwitch synth 0.03 square 2000 fade q 0.001 0.03 0.02 vol 0.4
fx Tap synth 0.04 sine 1500 fade q 0.001 0.04 0.03 vol 0.5
fx Back synth 0.05 sine 900 fade q 0.001 0.05 0.04 vol 0.5
fx BoxOpen synth 0.35 sine 300-900 fade q 0.01 0.35 0.1 vol 0.6
tones Coins 0.07 1319 1760 2093
tones Gems 0.08 1568 2093 2637
tones Exps 0.08 880 1109 1319
fx Counter synth 0.03 sine 2400 fade q 0.001 0.03 0.02 vol 0.4
tones Info 0.12 660 880
tones CollectCoin 0.06 1760 2637
tones Win 0.14 523 659 784 1047
tones Loss 0.2 392 330 262
tones Star1 0.15 880
tones Star2 0.15 1109
tones Star3 0.15 1319
tones Achievement 0.1 784 988 1175 1568
tones WellDone 0.12 659 988
tones StartRace 0.15 440 660
fx Engine synth 0.5 sawtooth 70 lowpass 400 vol 0.6
fx Tick synth 0.05 sine 1200 fade q 0.001 0.05 0.04 vol 0.5
fx Countdown synth 0.25 sine 660 fade q 0.005 0.25 0.08 vol 0.6
fx Go synth 0.5 sine 1320 fade q 0.005 0.5 0.2 vol 0.6
fx GetCard synth 0.2 pinknoise bandpass 3000 1500 fade q 0.01 0.2 0.15 vol 0.6
fx CardFly synth 0.3 pinknoise bandpass 2500 1500 fade q 0.05 0.3 0.2 vol 0.5
tones Install 0.1 523 784
fx Unavailable synth 0.3 square 150 fade q 0.005 0.3 0.05 vol 0.3
tones Promotion 0.12 523 659 784 1047 1319
fx BoostStart synth 0.4 pinknoise bandpass 1500 900 fade q 0.01 0.4 0.1 vol 0.8
fx BoostLoop synth 0.5 pinknoise bandpass 2000 1200 vol 0.6

# Music: two short loops of chords, mono 11.025 kHz Ogg Vorbis.
MFMT=(-r 11025 -c 1 -b 16)
chord() { sox -n "${MFMT[@]}" "$1" synth 1 sine "$2" sine "$3" sine "$4" remix - fade q 0.05 1 0.2 vol 0.25; }
music() {
  local name="$1"; shift
  local parts=() i=0
  while [ $# -ge 3 ]; do
    chord "/tmp/make-music-$$-$i.wav" "$1" "$2" "$3"; parts+=("/tmp/make-music-$$-$i.wav"); shift 3; i=$((i + 1))
  done
  sox "${parts[@]}" -C 0 "$SOUNDS/music/$name.ogg"
  rm -f "${parts[@]}"
}
music Intro 262 330 392 220 262 330 175 220 262 196 247 294
music Brainstorm 220 262 330 175 220 262 262 330 392 196 247 294

# Voice lines of the first-run tutorial (mono 16 kHz Ogg Vorbis): language, espeak-ng voice, then name=text pairs.
voice() {
  local language="$1" espeak="$2"; shift 2
  mkdir -p "$VOCALS/$language"
  for pair in "$@"; do
    local name="${pair%%=*}" text="${pair#*=}" out="$VOCALS/$language/${pair%%=*}.ogg"
    if espeak-ng -v "$espeak" -s 150 -w "/tmp/make-voice-$$.wav" "$text" 2>/dev/null &&
       [ "$(sox --i -s "/tmp/make-voice-$$.wav" 2>/dev/null || echo 0)" -gt 2000 ]; then
      sox "/tmp/make-voice-$$.wav" -r 16000 -c 1 -C 0 "$out" norm -3
    else
      sox -n -r 16000 -c 1 -C 0 "$out" synth 0.4 sine 440 fade q 0.01 0.4 0.1 vol 0.5
    fi
    rm -f "/tmp/make-voice-$$.wav"
    echo "$language/$name"
  done
}
voice English en "SteerLeft=Tap the left side to steer left" "SteerRight=Tap the right side to steer right" \
  "Drift=Hold to drift through the corner" "Nitro=Press the nitro button to boost" "WellDone=Well done"
voice Arabic ar "SteerLeft=المس الجانب الأيسر للانعطاف يسارا" "SteerRight=المس الجانب الأيمن للانعطاف يمينا" \
  "Drift=اضغط باستمرار للانجراف في المنعطف" "Nitro=اضغط زر النيترو للتسارع" "WellDone=أحسنت"
voice Japanese ja "SteerLeft=ひだりがわを タップして ひだりに まがって" "SteerRight=みぎがわを タップして みぎに まがって" \
  "Drift=ながおしで ドリフト" "Nitro=ニトロボタンで かそく" "WellDone=よくできました"
echo "make-sounds: clips written under $CONTENT"
