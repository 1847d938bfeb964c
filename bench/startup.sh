#!/usr/bin/env bash
# Start-up time and resident memory at idle of quillmoor, next to a Qt window
# of the same size showing one label, an empty one, and one showing in plain
# Qt the kind of content of our first frame (tabs, a page of controls, a
# text pane). Two times from exec:
# to the window mapped on the X display, and to its first frame drawn. The
# programs start in turn in one run on one virtual display, so that a loaded
# machine weighs on all alike; the first round is dropped and medians of the
# rest are printed. The watch (build/bench/start_watch) waits on the X
# server's events and takes no processor time from the program it measures.
# The virtual display comes without a session bus, so Qt's accessibility
# bridge in each program has one started on demand (dbus-launch); with
# --bus the programs run under a session bus of their own, as on a desktop.
# The display never resets, as a desktop's does not: an X server with no
# client left resets itself, and with --bus nothing else holds it, so each
# program would start while the server rebuilds its screen after the last.
#   bench/startup.sh [ROUNDS] [--bus]     (default 21 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=21
bus=()
for arg in "$@"; do
  case $arg in
    --bus) bus=(dbus-run-session --) ;;
    *) rounds=$arg ;;
  esac
done
for tool in bc xvfb-run ${bus[0]:-}; do
  command -v $tool >/dev/null || { echo "bench/startup.sh needs $tool (scripts/setup.sh installs it)" >&2; exit 1; }
done
cmake --build build --target quillmoor quillmoor_audio_module bare_window >/dev/null
cmake --build build --target start_watch >/dev/null 2>&1 || {
  echo "bench/startup.sh needs the X client libraries xcb and xcb-damage (scripts/setup.sh installs them)" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A stand-in cdrdao beside a copy of quillmoor and its audio module: the bus
# scan lists one drive.
mkdir -p "$work/bin"
cp build/quillmoor build/audio.so "$work/bin/"
cat > "$work/bin/cdrdao" <<'TOOL'
#!/bin/sh
echo "/dev/sr0 : HL-DT-ST, DVDRAM GH24NSD1, LG00"
TOOL
chmod +x "$work/bin/cdrdao"

cat > "$work/inner.sh" <<'INNER'
set -eu
work=$1; rounds=$2; bench=$3
measure() { # name title command... -> "name mapped_ms frame_ms kib"
  local name=$1 title=$2 mapped frame pid rss
  shift 2
  exec 3< <(exec "$bench/start_watch" "$title" "$@")
  local watch=$!
  read -r mapped frame pid <&3
  sleep 2 # idle
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid
  exec 3<&-
  wait $watch # it reaps the program
  echo "$name $mapped $frame $rss"
}
for ((i = 0; i < rounds; i++)); do
  measure bare "Bare window" "$bench/bare_window"
  measure label "Label window" "$bench/bare_window" --label
  measure page "Page window" "$bench/bare_window" --page
  measure quillmoor "Quillmoor beta 5" "$work/bin/quillmoor"
done > "$work/runs.txt"
INNER
timeout 600 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ${bus[@]+"${bus[@]}"} bash "$work/inner.sh" "$work" "$rounds" "$PWD/build/bench"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
figure() { # name column -> median without the first round
  awk -v n="$1" -v c="$2" '$1 == n {k++; if (k > 1) print $c}' "$work/runs.txt" | median
}
ratio() { echo "$1 / $2" | bc -l; }
row() { # caption column
  local b l p q
  b=$(figure bare "$2"); l=$(figure label "$2"); p=$(figure page "$2"); q=$(figure quillmoor "$2")
  printf '%-32s %9s %9s %9s %10s %10.2f %15.2f %15.2f\n' "$1" "$b" "$l" "$p" "$q" "$(ratio "$p" "$l")" "$(ratio "$q" "$l")" "$(ratio "$q" "$p")"
}
printf '%-32s %9s %9s %9s %10s %10s %15s %15s\n' "median of $((rounds - 1)) rounds" "bare Qt" "label" "page" "quillmoor" "page/label" "quillmoor/label" "quillmoor/page"
row "exec to window mapped (ms)" 2
row "exec to first frame (ms)" 3
row "resident memory at idle (KiB)" 4
