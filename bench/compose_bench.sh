#!/usr/bin/env bash
# The Audio CD composer against the usual way by hand, on 10 minutes of
# FLAC (three files at 48 kHz, one at 44.1 kHz, pink noise so that FLAC has
# real work): ours decodes, resamples and writes one CD WAV and a TOC in a
# single pass; theirs is `flac -d` for every file, then `sox` resampling the
# 48 kHz ones to 44.1 kHz. Both at high quality (soxr HQ; sox's rate
# default is -h). The two run in turn, the first round is dropped, and the
# medians of the rest are printed with their ratio.
#   bench/compose_bench.sh [ROUNDS]      (default 7 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
for tool in flac sox; do
  command -v $tool >/dev/null || { echo "bench/compose_bench.sh needs $tool (apt-get install $tool)" >&2; exit 1; }
done
cmake --build build --target compose_bench >/dev/null
bench=$PWD/build/bench/compose_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/src" "$work/ours" "$work/theirs"
for i in 1 2 3; do
  sox -n -r 48000 -c 2 -b 16 "$work/src/$i.flac" synth 150 pinknoise vol 0.5
done
sox -n -r 44100 -c 2 -b 16 "$work/src/4.flac" synth 150 pinknoise vol 0.5
files=("$work"/src/*.flac)

ours() { "$bench" "$work/ours" "${files[@]}" >/dev/null; }
theirs() {
  local f n
  for f in "${files[@]}"; do
    n=$(basename "$f" .flac)
    flac -d -s -f -o "$work/theirs/$n.dec.wav" "$f"
    if [ "$(soxi -r "$f")" != 44100 ]; then
      sox "$work/theirs/$n.dec.wav" -r 44100 "$work/theirs/$n.wav"
    fi
  done
}
seconds() { local t0 t1; t0=$(date +%s.%N); "$@"; t1=$(date +%s.%N); echo "$t1 - $t0" | bc; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

: >"$work/a"; : >"$work/b"
for ((r = 0; r <= rounds; r++)); do
  a=$(seconds ours); b=$(seconds theirs)
  ((r == 0)) && continue
  echo "$a" >>"$work/a"; echo "$b" >>"$work/b"
done
ma=$(median <"$work/a"); mb=$(median <"$work/b")
printf 'compose (ours)          median %.3f s of %d rounds\n' "$ma" "$rounds"
printf 'flac -d + sox (theirs)  median %.3f s of %d rounds\n' "$mb" "$rounds"
printf 'ratio ours/theirs       %.2f\n' "$(echo "$ma / $mb" | bc -l)"
