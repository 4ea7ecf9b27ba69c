#!/bin/sh
# `cpack -G DEB` makes a package that holds every installed file under /usr
# and depends on the libraries the programs link.
# The README's install command finds the package the build makes.
#   debian-package.sh BUILD_FOLDER SOURCE_FOLDER
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
id=ee.tarmelik.Tarmelik
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$out"/tarmelik_*.deb)
[ -n "$deb" ] || fail "no package"

dpkg-deb --info "$deb" >"$out/info"
grep -q '^ Package: tarmelik$' "$out/info" || fail "package name"
grep -q '^ Section: education$' "$out/info" || fail "section"
# From dpkg-shlibdeps, not written by hand.
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libstdc++6; do
  grep '^ Depends:' "$out/info" | grep -q "$lib" || fail "Depends lacks $lib: $(grep '^ Depends:' "$out/info")"
done
grep -q '^ Recommends: fonts-liberation2' "$out/info" || fail "Recommends"

dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$out/contents"
for f in /usr/bin/tarmelik /usr/bin/tarmelik-check /usr/share/applications/$id.desktop \
         /usr/share/mime/packages/$id.xml /usr/share/man/man1/tarmelik.1.gz /usr/share/man/man1/tarmelik-check.1.gz \
         /usr/share/tarmelik/examples/mehaanika.rvk /usr/share/doc/tarmelik/kasutusjuhend.md \
         /usr/share/icons/hicolor/16x16/apps/$id.png /usr/share/icons/hicolor/32x32/apps/$id.png \
         /usr/share/icons/hicolor/48x48/apps/$id.png /usr/share/icons/hicolor/128x128/apps/$id.png \
         /usr/share/icons/hicolor/256x256/apps/$id.png /usr/share/doc/tarmelik/copyright \
         /usr/share/doc/tarmelik/changelog.Debian.gz /usr/share/metainfo/$id.metainfo.xml; do
  grep -qx "$f" "$out/contents" || fail "$f is not in the package"
done
# Nothing of the build or the tests.
if grep -E 'tests_|bench|platform-demo|tarmelik-icons' "$out/contents"; then fail "build tools in the package"; fi

# The packaged desktop entry is valid where it lands.
dpkg-deb -x "$deb" "$out/root"
desktop-file-validate "$out/root/usr/share/applications/$id.desktop" >"$out/validate" || { cat "$out/validate" >&2; fail "desktop-file-validate"; }
file "$out/root/usr/bin/tarmelik" | grep -q 'stripped' || fail "program not stripped"
file "$out/root/usr/bin/tarmelik" | grep -q 'not stripped' && fail "program not stripped"
# The changelog is of the project's version.
version=$(grep '^ Version:' "$out/info" | sed 's/^ Version: //')
gzip -dc "$out/root/usr/share/doc/tarmelik/changelog.Debian.gz" | head -n 1 | grep -q "^tarmelik ($version) " ||
  fail "changelog is not of version $version"
# Every package the README names is the one made, and its install command,
# typed in a clone where tools/build-deb.sh left the package, is one apt
# takes (simulated: nothing is installed).
for named in $(grep -o 'build-deb/tarmelik_[^` ]*\.deb' "$source/README.md"); do
  [ "$named" = "build-deb/$(basename "$deb")" ] || fail "README names $named, the build makes $(basename "$deb")"
done
command=$(grep -o 'sudo apt install \./build-deb/[^`]*' "$source/README.md" | head -n 1)
[ -n "$command" ] || fail "README gives no install command"
mkdir -p "$out/clone/build-deb"
cp "$deb" "$out/clone/build-deb/"
(cd "$out/clone" && eval "apt-get install --simulate ${command#sudo apt install }") >"$out/apt" 2>&1 ||
  { cat "$out/apt" >&2; fail "$command"; }
grep -q '^Inst tarmelik ' "$out/apt" || { cat "$out/apt" >&2; fail "$command installs no tarmelik"; }

# What a distribution's review runs first: no error.
lintian --tag-display-limit 0 "$deb" >"$out/lintian" 2>&1 || true
if grep -q '^E: ' "$out/lintian"; then cat "$out/lintian" >&2; fail "lintian reports errors"; fi
echo "$(basename "$deb"): $(wc -l <"$out/contents") entries"
