#!/bin/sh
# Builds the Debian package as `make package` does, unpacks it into a
# temporary root and runs both installed games from there; checks what a
# Debian user looks for beside them (the README, the copyright in Debian's
# format, a menu entry for each game), and lintian must find no error and
# no warning in it.
set -eu
cpack=$1
build=$2
version=$3
source=$4
out=$(mktemp -d /tmp/thalorian-package-XXXXXX)
trap 'rm -rf "$out"' EXIT
"$cpack" -G DEB -B "$out" --config "$build/CPackConfig.cmake" > "$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/thalorian_"$version"_*.deb)
dpkg -x "$deb" "$out/root"
root=$out/root
doc=$root/usr/share/doc/thalorian

fail() { echo "$*"; exit 1; }
for file in usr/games/thalorian usr/games/thalorian_duel usr/share/man/man6/thalorian.6.gz \
    usr/share/man/man6/thalorian_duel.6.gz usr/share/doc/thalorian/copyright \
    usr/share/doc/thalorian/changelog.gz usr/share/doc/thalorian/README.md.gz \
    usr/share/lintian/overrides/thalorian; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section: $(dpkg-deb -f "$deb" Section)"
# dpkg-shlibdeps found what the programs link: at least the C library.
dpkg-deb -f "$deb" Depends | grep -q 'libc6 (>=' || fail "depends: $(dpkg-deb -f "$deb" Depends)"
# The packaged games are the installed ones: each player's files in his own
# data folder.
"$root/usr/games/thalorian" --help | grep -q 'XDG_DATA_HOME/thalorian/immortals.dat' ||
  fail "the packaged adventure does not keep the roster in the player's data folder"
"$root/usr/games/thalorian_duel" --help | grep -q 'XDG_DATA_HOME/thalorian/' ||
  fail "the packaged duel does not keep the players' files in the player's data folder"
for game in thalorian thalorian_duel; do
  said=$("$root/usr/games/$game" --version)
  [ "$said" = "$game (Thalorian) $version" ] || fail "$game --version said: $said"
done

# The README is the repository's own, the player's, compressed as Debian
# compresses documents.
gzip -dc "$doc/README.md.gz" | cmp -s - "$source/README.md" || fail "README.md.gz is not README.md"
gzip -dc "$doc/README.md.gz" | grep -qx '## How to play' || fail "README.md.gz is not the player's README"

# The copyright file is in the machine-readable format: every file under
# the Expat (MIT) licence, whose text, unindented, is the grant in LICENSE.
copyright=$doc/copyright
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "copyright: first line: $(head -n 1 "$copyright")"
grep -qx 'Files: \*' "$copyright" || fail "copyright: no 'Files: *' paragraph"
grep -qx 'Copyright: 2026 the Thalorian maintainers' "$copyright" || fail "copyright: no holder"
# The last paragraph is the licence: its name, then its text.
awk 'BEGIN { RS = "" } { last = $0 } END { print last }' "$copyright" > "$out/licence"
[ "$(head -n 1 "$out/licence")" = "License: Expat" ] || fail "copyright: last paragraph: $(head -n 1 "$out/licence")"
# Each line of the text is " ." for a blank line or " " and words: a line
# that is neither is dropped here, and so fails the comparison.
tail -n +2 "$out/licence" | sed -n -e 's/^ \.$//p' -e 's/^ \(.*[^ ]\)/\1/p' > "$out/grant"
sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" | cmp -s - "$out/grant" ||
  fail "copyright: the licence text is not the one in LICENSE"

# A menu entry for each game, valid, started in a terminal, among the games,
# with its icon in the package: ENTRY SECOND-CATEGORY.
while read -r game category; do
  entry=$root/usr/share/applications/$game.desktop
  [ -f "$entry" ] || fail "the package lacks /usr/share/applications/$game.desktop"
  desktop-file-validate "$entry" || fail "$game.desktop is not valid"
  for line in "Icon=$game" "Terminal=true" "Categories=Game;$category;"; do
    grep -qx "$line" "$entry" || fail "$game.desktop lacks $line"
  done
  # The game runs in a terminal that waits for Enter after it (desktop_test.py).
  grep -q "^Exec=sh -c \"$game; " "$entry" || fail "$game.desktop does not start $game"
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$game.svg" ] || fail "the package lacks the icon of $game"
done << 'END'
thalorian AdventureGame
thalorian_duel StrategyGame
END

# Info and pedantic tags are shown too, so that a failure shows them all.
lintian --fail-on error,warning --display-info --pedantic "$deb" > "$out/lintian.log" 2>&1 ||
  { cat "$out/lintian.log"; exit 1; }
