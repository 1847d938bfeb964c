#!/usr/bin/env bash
# Start-up time (to the window shown on an X display) and resident memory at
# idle, of quillmoor next to a bare Qt window of the same size. Runs on a
# virtual display of its own (xvfb-run -a). Prints medians of N runs
# (default 10).
#   bench/startup.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --measure ]; then
  runs=$2
else
  missing=()
  for tool in xdotool bc xvfb-run; do
    command -v $tool >/dev/null || missing+=("$tool")
  done
  if ((${#missing[@]})); then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]/xvfb-run/xvfb}" >/dev/null
  fi
  cmake --build build --target quillmoor bare_window >/dev/null
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --measure "${1:-10}"
fi
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

measure() { # program title -> "ms kib"
  local start end pid rss
  start=$(date +%s%N)
  "$1" >/dev/null 2>&1 &
  pid=$!
  # Bounded: a program that never shows its window fails the run.
  timeout 30 sh -c "until xdotool search --onlyvisible --name '$2' >/dev/null 2>&1; do :; done"
  end=$(date +%s%N)
  sleep 2 # idle
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for program in bare quillmoor; do
  for ((i = 0; i < runs; i++)); do
    if [ $program = bare ]; then measure build/bench/bare_window "Bare window"; else measure build/quillmoor "Quillmoor beta 5"; fi >> "$results/$program"
  done
done
b_ms=$(cut -d' ' -f1 "$results/bare" | median); q_ms=$(cut -d' ' -f1 "$results/quillmoor" | median)
b_kb=$(cut -d' ' -f2 "$results/bare" | median); q_kb=$(cut -d' ' -f2 "$results/quillmoor" | median)
printf '%-34s %10s %10s %8s\n' "figure (median of $runs)" "bare Qt" "quillmoor" "ratio"
printf '%-34s %10s %10s %8.2f\n' "start to window shown (ms)" "$b_ms" "$q_ms" "$(echo "$q_ms / $b_ms" | bc -l)"
printf '%-34s %10s %10s %8.2f\n' "resident memory at idle (KiB)" "$b_kb" "$q_kb" "$(echo "$q_kb / $b_kb" | bc -l)"
