#!/usr/bin/env bash
# Builds the Debian package from a finished build, checks it with lintian and
# the desktop validators, unpacks it into a scratch root and runs the program
# found there. Arguments: build folder, AppStream id, version.
set -euo pipefail
build=$1 appstream_id=$2 version=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Packaged in a folder of its own, so that the build tree stays as it was.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log" >&2; fail "cpack"; }
deb=$(echo "$scratch"/out/quillmoor_"$version"_*.deb)
[ -f "$deb" ] || fail "no package named quillmoor_${version}_*.deb"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ ", $depends," == *", cdrdao,"* ]] || fail "cdrdao is not among the dependencies"
[[ "$depends" == *libqt6widgets6* ]] || fail "the Qt libraries were not found by dpkg-shlibdeps"
[[ "$depends" == *libmp3lame0* ]] || fail "libmp3lame0 (for toc2mp3) was not found by dpkg-shlibdeps"
[[ ", $depends," == *", eject,"* ]] || fail "eject (the Eject button) is not among the dependencies"
for lib in libsndfile1 libsoxr0 libtag1v5 libudev1 libcdio19 libcdio-paranoia2 libcdio-cdda2; do
  [[ "$depends" == *"$lib"* ]] || fail "$lib was not found by dpkg-shlibdeps"
done
[ -z "$(dpkg-deb -f "$deb" Recommends)" ] || fail "the package recommends something"

# Lintian refuses nothing on warnings; the tags left are explained in the README.
lintian --display-info --allow-root --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || true
cat "$scratch/lintian.log"
! grep -q '^E: ' "$scratch/lintian.log" || fail "lintian reports errors"
# The build takes Debian's hardening flags (scripts/setup.sh).
! grep -E 'hardening-no-(bindnow|fortify-functions|relro)' "$scratch/lintian.log" \
  || fail "the program is built without Debian's hardening"

root=$scratch/root
dpkg -x "$deb" "$root"
for f in usr/bin/quillmoor \
         usr/libexec/quillmoor/toc2mp3 \
         usr/libexec/quillmoor/quillmoor-verify \
         usr/libexec/quillmoor/audio.so \
         usr/share/applications/quillmoor.desktop \
         "usr/share/metainfo/$appstream_id.metainfo.xml" \
         usr/share/man/man1/quillmoor.1.gz \
         usr/share/doc/quillmoor/copyright \
         usr/share/icons/hicolor/scalable/apps/quillmoor.svg; do
  [ -f "$root/$f" ] || fail "$f is not in the package"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/quillmoor.png
  file "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a $size x $size PNG"
done

desktop-file-validate "$root/usr/share/applications/quillmoor.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$appstream_id.metainfo.xml" \
  || fail "appstreamcli validate"
# The manual page must format without a complaint.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/quillmoor.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man: $warnings"

# The installed program answers without a display and without starting the scan.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/quillmoor" --version)
[ "$out" = "Quillmoor $version" ] || fail "--version printed '$out'"
# Our toc2mp3 runs from its private folder too.
out=$("$root/usr/libexec/quillmoor/toc2mp3" --version)
[[ "$out" == "toc2mp3 $version "* ]] || fail "toc2mp3 --version printed '$out'"
[ -x "$root/usr/libexec/quillmoor/toc2mp3" ] || fail "toc2mp3 is not executable"
# --verify finds its helper in the private folder: a missing source is
# told with exit status 2.
status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/quillmoor" --verify "$scratch/none.cue" "$scratch/none.toc" 2>&1) || status=$?
[ "$status" = 2 ] && [[ "$out" == *"Cannot read the source: $scratch/none.cue: no such file"* ]] \
  || fail "quillmoor --verify from the package gave status $status: $out"
# The decoders' module, opened by the program when the Audio CD page is
# first used: its libraries are all there and it offers its entry.
module=$root/usr/libexec/quillmoor/audio.so
! ldd "$module" | grep -q "not found" || { ldd "$module"; fail "audio.so lacks a library"; }
readelf --dyn-syms --wide "$module" | grep -q " quillmoor_audio_core$" || fail "audio.so does not export its entry"
echo "package ok: $(basename "$deb")"
