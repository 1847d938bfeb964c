#!/usr/bin/env bash
# Sets up, builds and starts Quillmoor. Without a display it runs on a
# virtual one (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Keep the accessibility bridge on, so screen readers and scripted checks
# can reach every control.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting Quillmoor on a virtual X display."
  exec xvfb-run -a -s "-screen 0 1024x768x24" build/quillmoor
fi
exec build/quillmoor
