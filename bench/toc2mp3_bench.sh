#!/usr/bin/env bash
# Our toc2mp3 next to the lame command on the same five minutes of CD audio
# (44.1 kHz 16-bit stereo WAV, a tone on each side), both at 192 kbit/s and
# lame's default quality. The two run in turn - ours, lame, ours, lame ... -
# so that a machine whose speed drifts weighs on both alike; the first pair is
# a warm-up and is dropped. Each run is timed from outside as a whole process
# (/usr/bin/time: wall, user + system seconds, peak resident memory), and the
# medians are printed with the speed of ours as a share of lame's.
#   bench/toc2mp3_bench.sh [ROUNDS]     (default 7 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
for tool in sox lame bc /usr/bin/time; do
  command -v $tool >/dev/null || { echo "bench/toc2mp3_bench.sh needs $tool" >&2; exit 1; }
done
cmake --build build --target toc2mp3 >/dev/null
toc2mp3=$PWD/build/toc2mp3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sox -n -r 44100 -c 2 -b 16 "$work/x.wav" synth 300 sine 440 sine 660 vol 0.5
printf 'CD_DA\nTRACK AUDIO\nFILE "x.wav" 0\n' > "$work/x.toc"
mkdir "$work/out"

run() { # name command... -> "name wall cpu peak_kib" on the runs file
  local name=$1
  shift
  /usr/bin/time -f "$name %e %U %S %M" -a -o "$work/runs.txt" "$@" >/dev/null 2>&1
}
for ((i = 0; i <= rounds; i++)); do
  run toc2mp3 "$toc2mp3" -d "$work/out" -b 192 "$work/x.toc"
  run lame lame --quiet -b 192 "$work/x.wav" "$work/lame.mp3"
done

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
figure() { # name wall|cpu|peak -> its median, the warm-up dropped
  awk -v n="$1" -v f="$2" '$1 == n && ++k > 1 {
    print (f == "wall" ? $2 : f == "cpu" ? $3 + $4 : $5) }' "$work/runs.txt" | median
}
printf '%-10s %9s %9s %10s\n' "" "wall s" "cpu s" "peak KiB"
for name in toc2mp3 lame; do
  printf '%-10s %9s %9.2f %10s\n' "$name" "$(figure $name wall)" "$(figure $name cpu)" "$(figure $name peak)"
done
echo "toc2mp3's speed as a share of lame's (cpu): $(echo "$(figure lame cpu) / $(figure toc2mp3 cpu)" | bc -l | cut -c1-5)"
echo "(medians of $rounds rounds of 300 s of audio at 192 kbit/s; $(nproc) processors)"
