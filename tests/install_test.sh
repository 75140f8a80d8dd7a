#!/bin/sh
# Installs into a temporary prefix and runs the installed duel with piped
# input: both files missing, so it must say so and end by itself.
set -eu
cmake=$1
build=$2
prefix=$(mktemp -d /tmp/thalorian-install-XXXXXX)
play=$(mktemp -d /tmp/thalorian-install-play-XXXXXX)
trap 'rm -rf "$prefix" "$play"' EXIT
"$cmake" --install "$build" --prefix "$prefix" > /dev/null
for file in games/thalorian games/thalorian_duel share/man/man6/thalorian.6 share/man/man6/thalorian_duel.6 \
    share/applications/thalorian.desktop share/applications/thalorian_duel.desktop \
    share/icons/hicolor/scalable/apps/thalorian.svg share/icons/hicolor/scalable/apps/thalorian_duel.svg \
    share/doc/thalorian/README.md; do
  [ -f "$prefix/$file" ] || { echo "missing $file"; exit 1; }
done
out=$(cd "$play" && printf '\n' | "$prefix/games/thalorian_duel")
expected="Thalorian: Morvantide 2 player battle edition.
Call player 1's data file player1.dat and player 2's data file player2.dat
Prepare to battle.

Player1.dat is missing.
Player2.dat is missing
Exiting program."
[ "$out" = "$expected" ] || { echo "unexpected output:"; echo "$out"; exit 1; }
[ -z "$(ls -A "$play")" ] || { echo "the duel wrote files"; exit 1; }
