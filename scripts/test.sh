#!/usr/bin/env bash
# Sets up, builds and runs every test. Window tests run offscreen. Before
# them: the core's and the window's tests under AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/asan.sh), and each fuzz target for a
# fixed number of inputs over its kept corpus (scripts/fuzz.sh).
# QUILLMOOR_QUICK=1 leaves those two out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -z "${QUILLMOOR_QUICK:-}" ]; then
  scripts/asan.sh
  scripts/fuzz.sh 20000
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure
