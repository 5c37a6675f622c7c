#!/usr/bin/env bash
# The Debian package: made from the build, unpacked into a temporary root,
# its files where a desktop looks for them, its dependencies from the
# libraries the program links, and the program in it runs.
# Usage: package_test.sh <build folder>
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; echo "not ok - cpack failed"; exit 1; }
deb=$(ls "$work"/out/kadry_*.deb)
echo "ok 1 - made $(basename "$deb")"
dpkg -x "$deb" "$work/root"
for file in usr/bin/kadry usr/share/applications/kadry.desktop usr/share/icons/hicolor/scalable/apps/kadry.svg \
            usr/share/man/man6/kadry.6; do
  [ -f "$work/root/$file" ] || { echo "not ok - $file is not in the package"; dpkg -c "$deb"; exit 1; }
done
echo "ok 2 - the program, its desktop entry, its icon and its manual page are in place"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libsdl2-ttf libjpeg62-turbo libmpg123 libvorbisfile3 libgvc6 fonts-dejavu-core fonts-liberation2 fonts-wine; do
  [[ $depends == *"$library"* ]] || { echo "not ok - Depends lacks $library: $depends"; exit 1; }
done
echo "ok 3 - it depends on what the program links and the fonts it draws with: $depends"
grep -q '^Exec=kadry %f$' "$work/root/usr/share/applications/kadry.desktop" || { echo "not ok - Exec"; exit 1; }
version=$("$work/root/usr/bin/kadry" --version)
[[ $version == "kadry "* ]] || { echo "not ok - kadry --version said: $version"; exit 1; }
echo "ok 4 - the packaged program runs: $version"
map=$(env -u DISPLAY "$work/root/usr/bin/kadry" map "$(dirname "$(realpath "$0")")/../../demo" -o "$work/story.svg" 2>&1) ||
  { echo "not ok - the packaged program draws no map: $map"; exit 1; }
grep -q "<svg" "$work/story.svg" || { echo "not ok - the map is no SVG picture"; exit 1; }
echo "ok 5 - it draws a map with the drawer it ships: $map"
man -l "$work/root/usr/share/man/man6/kadry.6" 2>/dev/null | grep -q "STARTING A GAME" ||
  grep -q "STARTING A GAME" "$work/root/usr/share/man/man6/kadry.6" || { echo "not ok - manual page"; exit 1; }
echo "ok 6 - the manual page tells how to start a game"
