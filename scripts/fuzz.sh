#!/usr/bin/env bash
# The fuzz targets of fuzz/ (libFuzzer, with AddressSanitizer and
# UndefinedBehaviorSanitizer) built with clang over the Qt-free core in
# build-fuzz, each run for a fixed number of inputs from its kept corpus.
#   scripts/fuzz.sh [RUNS] [TARGET...]   (RUNS 20000; FUZZ_SEED=n for another walk)
# New inputs found go to a scratch folder; an input that fails is kept as
# build-fuzz/crash-TARGET-*. Copy an input into fuzz/corpus/TARGET to keep it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --packages-only >/dev/null
runs=${1:-20000}
shift || true
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLMOOR_CORE_ONLY=ON -DQUILLMOOR_TESTS=OFF -DQUILLMOOR_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$sanitize -fsanitize=fuzzer-no-link -g -O1" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build build-fuzz --target fuzz_targets
targets=("$@")
((${#targets[@]})) || targets=($(ls fuzz/corpus))
export ASAN_OPTIONS="halt_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t"
  echo "fuzz_$t: $runs inputs"
  # -seed fixed: the same walk every run, so that a failure repeats.
  build-fuzz/fuzz/fuzz_"$t" -runs="$runs" -seed="${FUZZ_SEED:-1}" -max_len=4096 -print_final_stats=0 \
    -artifact_prefix="build-fuzz/crash-$t-" "$scratch/$t" "fuzz/corpus/$t" >"$scratch/$t.log" 2>&1 || {
    tail -n 60 "$scratch/$t.log"
    for crash in build-fuzz/crash-"$t"-*; do
      [ -e "$crash" ] && { echo "input: $crash"; od -c "$crash" | head -n 20; }
    done
    echo "fuzz_$t FAILED" >&2
    exit 1
  }
  tail -n 1 "$scratch/$t.log"
done
