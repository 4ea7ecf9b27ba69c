#!/bin/sh
# `cmake --install` into a scratch prefix puts every file where a desktop
# looks for it, and the installed programs run from there.
#   install.sh BUILD_FOLDER
set -eu
build=$1
id=ee.tarmelik.Tarmelik
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/tarmelik bin/tarmelik-check; do
  [ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
for f in share/applications/$id.desktop share/mime/packages/$id.xml \
         share/man/man1/tarmelik.1.gz share/man/man1/tarmelik-check.1.gz \
         share/doc/tarmelik/kasutusjuhend.md share/doc/tarmelik/copyright \
         share/metainfo/$id.metainfo.xml; do
  [ -s "$prefix/$f" ] || fail "$f is missing"
done
for e in elekter gaasid mehaanika optika; do
  [ -s "$prefix/share/tarmelik/examples/$e.rvk" ] || fail "example $e.rvk is missing"
done

# The icon at each size, a PNG of exactly that size with transparency.
for s in 16 32 48 128 256; do
  icon=$prefix/share/icons/hicolor/${s}x$s/apps/$id.png
  file "$icon" | grep -q "PNG image data, $s x $s, 8-bit/color RGBA" || fail "icon $s: $(file "$icon")"
done

# The desktop entry: valid, Estonian texts with English ones beside them.
desktop=$prefix/share/applications/$id.desktop
# Not even a hint.
desktop-file-validate "$desktop" >"$prefix/validate" || { cat "$prefix/validate" >&2; fail "desktop-file-validate"; }
[ ! -s "$prefix/validate" ] || { cat "$prefix/validate" >&2; fail "desktop-file-validate has remarks"; }
for line in 'Exec=tarmelik %f' "Icon=$id" 'MimeType=application/x-tarmelik-series;' \
            'Categories=Education;Physics;Chemistry;' 'Name=Tarmelik' 'Name[et]=Tarmelik' \
            'Name[ru]=Tarmelik' 'Name[en]=Tarmelik' 'Comment[ru]=' 'Comment[en]=' 'Keywords[ru]=' 'Keywords[en]=' \
            'GenericName=' 'GenericName[et]=' 'Comment=' 'Comment[et]='; do
  grep -q "^$(printf '%s' "$line" | sed 's/[][]/\\&/g')" "$desktop" || fail "no line $line"
done

# The software centre's entry: valid as AppStream reads it, for the same desktop entry and file type.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate "$metainfo" >"$prefix/appstream" 2>&1 || { cat "$prefix/appstream" >&2; fail "appstreamcli validate"; }
for line in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
            '<project_license>MIT</project_license>' '<mediatype>application/x-tarmelik-series</mediatype>' \
            '<content_rating type="oars-1.1"/>' '<summary xml:lang="et">' '<name xml:lang="et">'; do
  grep -qF "$line" "$metainfo" || fail "metainfo lacks $line"
done

# The copyright file in Debian's machine-readable format: its header, a files paragraph
# with the copyright line of LICENSE, and the licence's text, every line indented.
copyright=$prefix/share/doc/tarmelik/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' || fail "copyright Format"
for line in 'Upstream-Name: Tarmelik' 'Files: *' 'Copyright: 2026 the Tarmelik authors' 'License: MIT'; do
  grep -qxF "$line" "$copyright" || fail "copyright lacks $line"
done
[ "$(grep -cx 'License: MIT' "$copyright")" -eq 2 ] || fail "copyright: no stand-alone licence paragraph"
grep -q '^ Permission is hereby granted' "$copyright" || fail "copyright lacks the licence text"
if sed -n '/^ Permission/,$p' "$copyright" | grep -v '^ '; then fail "copyright: a licence line without indent"; fi

# The file type as the desktop's database compiles it.
update-mime-database "$prefix/share/mime" >"$prefix/mime.log" 2>&1 || { cat "$prefix/mime.log" >&2; fail "update-mime-database"; }
compiled=$prefix/share/mime/application/x-tarmelik-series.xml
grep -q 'Ülesannete seeria' "$compiled" || fail "no Estonian comment in $compiled"
grep -q ':application/x-tarmelik-series:\*\.rvk$' "$prefix/share/mime/globs2" || fail "no *.rvk glob"

# The manual pages read as such.
for page in tarmelik tarmelik-check; do
  gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep -q '^\.TH' || fail "$page.1 is no manual page"
done

# The installed checker reads the installed examples.
"$prefix/bin/tarmelik-check" "$prefix/share/tarmelik/examples/mehaanika.rvk" >/dev/null || fail "tarmelik-check"

# The installed program starts with a series and keeps running until stopped.
set +e
HOME=$prefix XDG_CONFIG_HOME=$prefix/config QT_QPA_PLATFORM=offscreen \
  timeout 3 "$prefix/bin/tarmelik" "$prefix/share/tarmelik/examples/optika.rvk" >/dev/null 2>&1
status=$?
set -e
[ "$status" -eq 124 ] || fail "the installed program ended by itself with status $status"

# Whoever runs the installed program, its settings go to that user's own
# folder, never under the prefix; the session's end (SIGTERM) writes them,
# in a file of mode 0600 that is the user's. As root, nobody runs it too.
session_ends_with_term() { # USER-PREFIX-COMMAND...
  home=$(mktemp -d)
  chmod 755 "$home"
  [ "$#" -eq 0 ] || chown 65534:65534 "$home"
  before=$(cd "$prefix" && find . | sort)
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_CONFIG_DIRS=$home/xdg QT_QPA_PLATFORM=offscreen \
    "$@" "$prefix/bin/tarmelik" "$prefix/share/tarmelik/examples/optika.rvk" >/dev/null 2>&1 &
  pid=$!
  # The signal is sent once the program has its handler for it, and a moment
  # more for the series named on the command line to load.
  tries=0
  until [ $(( 0x$(sed -n 's/^SigCgt:\t*//p' "/proc/$pid/status" 2>/dev/null || echo 0) >> 14 & 1 )) -eq 1 ]; do
    tries=$((tries + 1)); [ "$tries" -lt 100 ] || fail "the program never took SIGTERM"
    sleep 0.1
  done
  sleep 1
  kill -TERM "$pid"
  set +e; wait "$pid"; status=$?; set -e
  [ "$status" -eq 0 ] || fail "SIGTERM ended the program with status $status"
  file=$home/config/tarmelik/tarmelik.ini
  [ -f "$file" ] || fail "SIGTERM wrote no settings file"
  [ "$(stat -c '%a %u' "$file")" = "600 $(stat -c %u "$home")" ] || fail "settings file $(stat -c '%a %U' "$file")"
  grep -q '^Sari1=.*/optika.rvk$' "$file" || fail "the series is not among the recent ones: $(cat "$file")"
  grep -q '^TyveNumbreid=3$' "$file" || fail "no settings in $(cat "$file")"
  after=$(cd "$prefix" && find . | sort)
  [ "$before" = "$after" ] || fail "written under the prefix: $after"
  rm -rf "$home"
}
session_ends_with_term
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$prefix"
  session_ends_with_term setpriv --reuid=65534 --regid=65534 --clear-groups
fi
# Installed at umask 000, nothing is writable by others than the owner: a
# folder the umask left open would let anyone replace the programs.
open_prefix=$(mktemp -d)
(umask 000 && cmake --install "$build" --prefix "$open_prefix" >/dev/null)
open_files=$(cd "$open_prefix" && find . -mindepth 1 -perm /022)
[ -z "$open_files" ] || { rm -rf "$open_prefix"; fail "writable by others at umask 000: $open_files"; }
for d in bin share share/tarmelik/examples share/icons/hicolor/16x16/apps; do
  [ "$(stat -c %a "$open_prefix/$d")" = 755 ] || { rm -rf "$open_prefix"; fail "$d is not 0755 at umask 000"; }
done
rm -rf "$open_prefix"

echo "installed files are in place"
