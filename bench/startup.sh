#!/usr/bin/env bash
# Start-up time (exec to the window shown on an X display) and resident
# memory at idle of quillmoor, next to a Qt window of the same size showing
# one label, and an empty one. The programs start in turn in one run on one
# virtual display, so that a loaded machine weighs on all alike; the first
# round is dropped and medians of the rest are printed.
#   bench/startup.sh [ROUNDS]     (default 11)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-11}
for tool in xdotool bc xvfb-run; do
  command -v $tool >/dev/null || { echo "bench/startup.sh needs $tool (scripts/setup.sh installs it)" >&2; exit 1; }
done
cmake --build build --target quillmoor bare_window >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A stand-in cdrdao beside a copy of quillmoor: the bus scan lists one drive.
mkdir -p "$work/bin"
cp build/quillmoor "$work/bin/"
cat > "$work/bin/cdrdao" <<'TOOL'
#!/bin/sh
echo "/dev/sr0 : HL-DT-ST, DVDRAM GH24NSD1, LG00"
TOOL
chmod +x "$work/bin/cdrdao"

cat > "$work/inner.sh" <<'INNER'
set -eu
work=$1; rounds=$2; bare=$3
measure() { # name title command... -> "name ms kib"
  local name=$1 title=$2 start end pid rss
  shift 2
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  timeout 20 sh -c "until xdotool search --onlyvisible --name '$title' >/dev/null 2>&1; do :; done"
  end=$(date +%s%N)
  sleep 2 # idle
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  echo "$name $(( (end - start) / 1000000 )) $rss"
}
for ((i = 0; i < rounds; i++)); do
  measure bare "Bare window" "$bare"
  measure label "Label window" "$bare" --label
  measure quillmoor "Quillmoor beta 5" "$work/bin/quillmoor"
done > "$work/runs.txt"
INNER
timeout 600 xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inner.sh" "$work" "$rounds" "$PWD/build/bench/bare_window"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
figure() { # name column -> median without the first round
  awk -v n="$1" -v c="$2" '$1 == n {k++; if (k > 1) print $c}' "$work/runs.txt" | median
}
b_ms=$(figure bare 2); l_ms=$(figure label 2); q_ms=$(figure quillmoor 2)
b_kb=$(figure bare 3); l_kb=$(figure label 3); q_kb=$(figure quillmoor 3)
printf '%-32s %9s %9s %10s %14s\n' "median of $((rounds - 1)) rounds" "bare Qt" "label" "quillmoor" "quillmoor/label"
printf '%-32s %9s %9s %10s %14.2f\n' "exec to window shown (ms)" "$b_ms" "$l_ms" "$q_ms" "$(echo "$q_ms / $l_ms" | bc -l)"
printf '%-32s %9s %9s %10s %14.2f\n' "resident memory at idle (KiB)" "$b_kb" "$l_kb" "$q_kb" "$(echo "$q_kb / $l_kb" | bc -l)"
