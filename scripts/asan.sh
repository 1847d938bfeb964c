#!/usr/bin/env bash
# The core's, the audio composer's, toc2mp3's, the verifier's and the window's
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a build of
# their own (build-asan): any report ends the run with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --packages-only >/dev/null
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLMOOR_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitize -g -O1" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build build-asan --target core_tests audio_tests toc2mp3_tests toc2mp3 verify_tests window_tests childhelper
export ASAN_OPTIONS="halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
build-asan/tests/core_tests --gtest_brief=1
build-asan/tests/audio_tests --gtest_brief=1
build-asan/tests/toc2mp3_tests --gtest_brief=1
build-asan/tests/verify_tests --gtest_brief=1
# Without the leak check: Qt, fontconfig and D-Bus keep caches for the
# process's life, which it would report as leaks of theirs.
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" build-asan/tests/window_tests --gtest_brief=1
