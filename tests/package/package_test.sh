#!/usr/bin/env bash
# The Debian package: made from the build, unpacked into a temporary root,
# its files where a desktop and Debian look for them, owned by root with the
# modes Debian wants, its dependencies from the libraries the program links,
# the program in it runs and finds its map drawer, and lintian, AppStream and
# the desktop entry's validator find no fault in it. Every warning lintian
# still gives must be named, and so explained, in cmake/Install.cmake.
# Usage: package_test.sh <build folder>
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$(dirname "$(realpath "$0")")/../..")
for tool in cpack dpkg-deb dpkg-parsechangelog lintian appstreamcli desktop-file-validate file man gzip; do
  command -v "$tool" >/dev/null || { echo "not ok - $tool is not installed (make deps installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; echo "not ok - cpack failed"; exit 1; }
deb=$(ls "$work"/out/kadry_*.deb)
version=$(dpkg-deb -f "$deb" Version)
echo "ok 1 - made $(basename "$deb"), version $version"

dpkg -x "$deb" "$work/root"
root=$work/root
desktop=usr/share/applications/org.kadry.Kadry.desktop
metainfo=usr/share/metainfo/org.kadry.Kadry.metainfo.xml
manual=usr/share/man/man6/kadry.6.gz
for file in usr/games/kadry usr/libexec/kadry/kadry-draw-map $desktop usr/share/icons/hicolor/scalable/apps/kadry.svg \
            $metainfo $manual usr/share/doc/kadry/copyright usr/share/doc/kadry/changelog.gz; do
  [ -f "$root/$file" ] || { echo "not ok - $file is not in the package"; dpkg -c "$deb"; exit 1; }
done
# A package of section games keeps its program out of /usr/bin.
[ ! -e "$root/usr/bin" ] || { echo "not ok - the package has a /usr/bin"; dpkg -c "$deb"; exit 1; }
echo "ok 2 - the program in /usr/games, its map drawer, desktop entry, icon, metainfo, manual page, copyright and changelog are in place"

# root/root, folders and programs 0755, every other file 0644.
modes=$(dpkg -c "$deb" | awk '{
  mode = $1; owner = $2; path = $6
  want = path ~ /\/$/ ? "drwxr-xr-x" : path ~ /^\.\/usr\/(games|libexec\/kadry)\/[^\/]+$/ ? "-rwxr-xr-x" : "-rw-r--r--"
  if (owner != "root/root" || mode != want) print mode, owner, path, "(wanted " want " root/root)"
}')
[ -z "$modes" ] || { echo "not ok - owners or modes: $modes"; exit 1; }
echo "ok 3 - every file is root's, folders and programs 0755, the rest 0644"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libsdl2-ttf libjpeg62-turbo libmpg123 libvorbisfile3 libgvc6 fonts-dejavu-core fonts-liberation2 fonts-wine; do
  [[ $depends == *"$library"* ]] || { echo "not ok - Depends lacks $library: $depends"; exit 1; }
done
echo "ok 4 - it depends on what the program links and the fonts it draws with: $depends"

said=$("$root/usr/games/kadry" --version)
[[ $said == "kadry $version" ]] || { echo "not ok - kadry --version said \"$said\", the package is $version"; exit 1; }
echo "ok 5 - the packaged program runs: $said"
map=$(env -u DISPLAY "$root/usr/games/kadry" map "$source/demo" -o "$work/story.svg" 2>&1) ||
  { echo "not ok - the packaged program draws no map: $map"; exit 1; }
grep -q "<svg" "$work/story.svg" || { echo "not ok - the map is no SVG picture"; exit 1; }
echo "ok 6 - it draws a map with the drawer it ships: $map"

for program in usr/games/kadry usr/libexec/kadry/kadry-draw-map; do
  kind=$(file -b "$root/$program")
  [[ $kind == *", stripped"* && $kind != *"debug_info"* ]] || { echo "not ok - $program is not stripped: $kind"; exit 1; }
done
echo "ok 7 - the programs are stripped"

gzip -t "$root/$manual" || { echo "not ok - $manual is no gzip file"; exit 1; }
page=$(man -l "$root/$manual" 2>&1) || { echo "not ok - man -l $manual: $page"; exit 1; }
grep -q "STARTING A GAME" <<<"$page" || { echo "not ok - the manual page tells not how to start a game"; exit 1; }
footer=$(grep -v '^[[:space:]]*$' <<<"$page" | tail -1)
[[ $footer == "kadry $version "* ]] || { echo "not ok - the manual page's footer is not of kadry $version: $footer"; exit 1; }
echo "ok 8 - the manual page, compressed, tells how to start a game and is of this version: $footer"

gzip -dc "$root/usr/share/doc/kadry/changelog.gz" >"$work/changelog"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version) || { echo "not ok - the changelog does not parse"; exit 1; }
[[ $logged == "$version" ]] || { echo "not ok - the changelog's version is $logged, the package's $version"; exit 1; }
echo "ok 9 - the changelog's entry is of version $logged"

grep -q '^Exec=kadry %f$' "$root/$desktop" || { echo "not ok - Exec"; exit 1; }
validated=$(desktop-file-validate "$root/$desktop" 2>&1) || { echo "not ok - desktop-file-validate: $validated"; exit 1; }
echo "ok 10 - desktop-file-validate accepts the desktop entry${validated:+: $validated}"

# The tree, not the file alone: the desktop entry its launchable names is
# looked for too. Warnings fail as errors do.
validated=$(appstreamcli validate-tree --no-net "$root" 2>&1) || { echo "not ok - appstreamcli: $validated"; exit 1; }
grep -q "<release version=\"$version\"" "$root/$metainfo" || { echo "not ok - the metainfo has no release $version"; exit 1; }
echo "ok 11 - appstreamcli validates the metainfo, which has release $version: $(tail -1 <<<"$validated")"

# lintian warns when run as root (as in CI), on its error stream only.
status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>"$work/lintian.err" || status=$?
if [ "$status" -ne 0 ] || grep -q '^E:' "$work/lintian.log"; then
  cat "$work/lintian.log" "$work/lintian.err"
  echo "not ok - lintian found errors (exit status $status)"
  exit 1
fi
warnings=$(grep '^W:' "$work/lintian.log" || true)
while read -r tag; do
  [ -z "$tag" ] || grep -qw -- "$tag" "$source/cmake/Install.cmake" ||
    { echo "$warnings"; echo "not ok - lintian's warning $tag is not explained in cmake/Install.cmake"; exit 1; }
done < <(awk '/^W:/ {print $3}' <<<"$warnings" | sort -u)
echo "ok 12 - lintian finds no error, and warns of ${warnings:-nothing}"
