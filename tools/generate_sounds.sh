#!/usr/bin/env bash
# Makes the game's sound effects, music loop and voice-overs in content/sounds/ from sox
# synthesis and espeak-ng speech: mono, 22.05 kHz Ogg Vorbis, short.
# Rebuild them with: scripts/setup (installs sox, libsox-fmt-all, espeak-ng), then tools/generate_sounds.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/content/sounds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$out/voice" "$out/music"

# -R: repeatable noise, so a rebuild gives the same files.
SOX=(sox -R -V1)
RATE=(-r 22050 -c 1)

# synth NAME SECONDS EFFECTS... : one synthesised effect straight to an Ogg file.
synth() {
  local name="$1" len="$2"; shift 2
  "${SOX[@]}" -n "${RATE[@]}" "$out/$name.ogg" synth "$len" "$@"
}

# concat NAME PARTS... : joins wav parts made in $work into one Ogg file, normalised.
concat() {
  local name="$1"; shift
  "${SOX[@]}" "$@" "${RATE[@]}" "$out/$name.ogg" norm -3
}

# tone FILE SECONDS WAVE FREQ [EFFECTS...] : one note into the work folder.
tone() {
  local file="$1" len="$2" wave="$3" freq="$4"; shift 4
  "${SOX[@]}" -n "${RATE[@]}" "$work/$file.wav" synth "$len" "$wave" "$freq" "$@"
}

# --- Blows and impacts ---
synth punch 0.16 brownnoise lowpass 900 fade q 0.003 0.16 0.13 norm -2
synth kick 0.28 sine 160:45 fade q 0.002 0.28 0.2 overdrive 8 norm -2
synth stomp 0.5 sine 70:28 fade q 0.002 0.5 0.4 overdrive 14 lowpass 400 norm -1
synth explosion 1.3 brownnoise lowpass 700 fade q 0.01 1.3 1.1 reverb 40 norm -1
synth gunshot 0.22 whitenoise highpass 400 fade q 0.001 0.22 0.2 norm -2
synth laser 0.32 square 1800:250 lowpass 3000 fade q 0.005 0.32 0.1 norm -4
synth roar 1.2 brownnoise sine 90:60 lowpass 600 tremolo 18 40 fade q 0.08 1.2 0.5 overdrive 10 norm -2
synth claw 0.2 whitenoise highpass 1500 fade q 0.002 0.2 0.15 norm -4
synth missile 0.7 pinknoise lowpass 1800 fade q 0.02 0.7 0.5 norm -3
# A shot landing on armour: a short falling clank.
synth hit 0.15 square 900:220 fade q 0.001 0.15 0.13 overdrive 10 lowpass 3200 norm -4
# The tanks' cannon: a low thump with a rumble after it.
synth cannon 0.9 brownnoise lowpass 450 fade q 0.002 0.9 0.7 overdrive 12 norm -1
# The car's guns: a hard, short burst of noise, heavier than a rifle's crack.
synth autocannon 0.18 whitenoise highpass 250 lowpass 5000 overdrive 6 fade q 0.001 0.18 0.16 norm -3
# A fireball leaving a dragon's mouth: a rushing, flickering whoosh.
synth fireball 0.6 pinknoise highpass 150 lowpass 1200 tremolo 14 30 fade q 0.06 0.6 0.4 norm -4
# The car's engine: a steady one-second loop, pitched up with the speed as it plays.
synth engine 1.0 sawtooth 55 tremolo 25 50 lowpass 600 norm -8

# --- Steps: four slightly different footfalls ---
i=1
for cut in 320 420 520 380; do
  synth "footstep_$i" 0.09 brownnoise lowpass "$cut" fade q 0.002 0.09 0.07 norm -6
  i=$((i + 1))
done

# --- Interface and game events ---
synth click 0.03 sine 2200 fade q 0.001 0.03 0.02 norm -8
# Every button as a finger presses it: a soft, short tick under the menus' own clicks.
synth press 0.05 sine 1500:700 fade q 0.001 0.05 0.04 lowpass 4000 norm -10
tone coin_a 0.07 square 988 fade q 0.002 0.07 0.01
tone coin_b 0.28 square 1319 fade q 0.002 0.28 0.22
concat coin "$work/coin_a.wav" "$work/coin_b.wav"
synth transform 0.9 sawtooth 180:1400 phaser 0.8 0.74 3 0.4 0.5 -t fade q 0.02 0.9 0.3 lowpass 4000 norm -3
for n in 1 2; do
  tone "alarm_hi_$n" 0.25 square 880 lowpass 2500
  tone "alarm_lo_$n" 0.25 square 660 lowpass 2500
done
concat alarm "$work/alarm_hi_1.wav" "$work/alarm_lo_1.wav" "$work/alarm_hi_2.wav" "$work/alarm_lo_2.wav"
parts=()
for f in 523 659 784; do tone "win_$f" 0.13 square "$f" fade q 0.005 0.13 0.03; parts+=("$work/win_$f.wav"); done
tone win_top 0.5 square 1047 fade q 0.005 0.5 0.35
concat win "${parts[@]}" "$work/win_top.wav"
parts=()
for f in 392 330 262; do tone "lose_$f" 0.25 sawtooth "$f" lowpass 1200 fade q 0.01 0.25 0.05; parts+=("$work/lose_$f.wav"); done
tone lose_end 0.7 sawtooth 196 lowpass 900 fade q 0.01 0.7 0.5
concat lose "${parts[@]}" "$work/lose_end.wav"

# --- Forms: each transformation its own sweep (up into a form, down back to the robot), the
# dragon's roar, wing beat and tread ---
synth transform_dragon 2.8 sawtooth 120:900 phaser 0.8 0.74 3 0.4 0.5 -t tremolo 6 40 fade q 0.05 2.8 0.6 lowpass 3500 norm -3
synth transform_dragon_back 2.8 sawtooth 900:120 phaser 0.8 0.74 3 0.4 0.5 -t tremolo 6 40 fade q 0.05 2.8 0.6 lowpass 3500 norm -3
synth transform_car 1.9 square 90:600 phaser 0.6 0.66 2 0.3 1 -s fade q 0.02 1.9 0.4 lowpass 2500 norm -3
synth transform_car_back 1.9 square 600:90 phaser 0.6 0.66 2 0.3 1 -s fade q 0.02 1.9 0.4 lowpass 2500 norm -3
synth transform_lion 4.3 sawtooth 80:500 tremolo 3 50 phaser 0.8 0.74 4 0.4 0.4 -t fade q 0.05 4.3 0.8 lowpass 2200 norm -3
synth transform_lion_back 4.3 sawtooth 500:80 tremolo 3 50 phaser 0.8 0.74 4 0.4 0.4 -t fade q 0.05 4.3 0.8 lowpass 2200 norm -3
synth dragon_roar 1.1 brownnoise sawtooth 110:70 tremolo 22 60 lowpass 1400 overdrive 10 fade q 0.05 1.1 0.5 norm -2
synth dragon_wings 0.45 brownnoise lowpass 300 tremolo 5 90 fade q 0.02 0.45 0.2 norm -6
synth dragon_step 0.2 sine 55:35 brownnoise lowpass 250 fade q 0.003 0.2 0.15 norm -4

# --- Music: an eight-second loop, a plucked bass line over a soft chord ---
bass=()
k=0
for note in A1 A1 C2 A1 G1 G1 E1 G1 F1 F1 A1 F1 E1 E1 G1 B1; do
  tone "bass_$k" 0.5 pluck "$note" lowpass 800
  bass+=("$work/bass_$k.wav")
  k=$((k + 1))
done
"${SOX[@]}" "${bass[@]}" "$work/bass.wav"
"${SOX[@]}" -n "${RATE[@]}" "$work/pad.wav" synth 8 sine A3 sine C4 sine E4 remix - tremolo 0.5 30 vol 0.25 fade q 0.05 8 0.05
"${SOX[@]}" -m "$work/bass.wav" "$work/pad.wav" "${RATE[@]}" "$out/music/theme_loop.ogg" norm -6

# --- Voice-overs ---
say() {
  local name="$1" text="$2"
  espeak-ng -v en-us -s 145 -p 35 -a 180 -w "$work/$name.wav" "$text"
  "${SOX[@]}" "$work/$name.wav" "${RATE[@]}" "$out/voice/$name.ogg" norm -2
}
say excellent "Excellent!"
say awesome "Awesome!"
say great "Great!"
say fantastic "Fantastic!"
say amazing "Amazing!"
say unstoppable "Unstoppable!"
say level_complete "Level complete"
say mission_failed "Mission failed"

echo "generate_sounds: $(find "$out" -name '*.ogg' | wc -l) files in $out"
