#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run
# Quillmoor, and configures and builds it in build/. Safe to run again.
#   scripts/setup.sh [--packages-only]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev libgtest-dev
          cdrdao xvfb xauth dbus-x11 dbus-daemon at-spi2-core bc
          dpkg-dev file lintian man-db appstream desktop-file-utils libxcb1-dev libxcb-damage0-dev libfontconfig-dev
          libsndfile1-dev libsoxr-dev libtag1-dev libmp3lame-dev libudev-dev eject stress-ng
          libcdio-dev libcdio-paranoia-dev
          clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

[ "${1:-}" = --packages-only ] && exit 0

build_type=${QUILLMOOR_BUILD_TYPE:-RelWithDebInfo}
# The package is made from this build: Debian's hardening (fortified
# functions, stack protector, read-only relocations bound at start).
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build build
