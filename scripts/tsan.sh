#!/usr/bin/env bash
# The core's tests under ThreadSanitizer: a build of the Qt-free core alone,
# without the window or the full build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --packages-only >/dev/null
cmake -S . -B build-tsan -G Ninja -DQUILLMOOR_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -g -O1" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build build-tsan --target core_tests childhelper
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build-tsan/tests/core_tests
