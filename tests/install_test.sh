#!/bin/sh
# Installs into a temporary prefix and runs the installed games with piped
# input and their pauses skipped: the duel with both files missing from the
# player's data folder, so it must say so and end by itself; the adventure,
# which keeps each player's roster in his own data folder wherever he starts
# it.
set -eu
cmake=$1
build=$2
no_pauses=$3
prefix=$(mktemp -d /tmp/thalorian-install-XXXXXX)
play=$(mktemp -d /tmp/thalorian-install-play-XXXXXX)
home=$(mktemp -d /tmp/thalorian-install-home-XXXXXX)
trap 'rm -rf "$prefix" "$play" "$home"' EXIT
"$cmake" --install "$build" --prefix "$prefix" > /dev/null
for file in games/thalorian games/thalorian_duel share/man/man6/thalorian.6 share/man/man6/thalorian_duel.6 \
    share/applications/thalorian.desktop share/applications/thalorian_duel.desktop \
    share/icons/hicolor/scalable/apps/thalorian.svg share/icons/hicolor/scalable/apps/thalorian_duel.svg \
    share/doc/thalorian/README.md; do
  [ -f "$prefix/$file" ] || { echo "missing $file"; exit 1; }
done
out=$(cd "$play" && printf '\n' | HOME="$home" env -u XDG_DATA_HOME "$prefix/games/thalorian_duel")
expected="Thalorian: Morvantide 2 player battle edition.
Call player 1's data file player1.dat and player 2's data file player2.dat
Prepare to battle.

Player1.dat is missing.
Player2.dat is missing
Exiting program."
[ "$out" = "$expected" ] || { echo "unexpected output:"; echo "$out"; exit 1; }
[ -z "$(ls -A "$play")" ] || { echo "the duel wrote files"; exit 1; }
[ -d "$home/.local/share/thalorian" ] || { echo "the duel did not look in the player's data folder"; exit 1; }

# new_character WHO COMMAND...: the installed adventure, started by COMMAND
# in $play by a player whose home is $home, makes a character WHO and quits.
game=$prefix/games/thalorian
new_character() {
  who=$1
  shift
  printf 'Nobody\ny\n%s\nNick\n25\nq\n' "$who" |
    (cd "$play" && HOME="$home" LD_PRELOAD="$no_pauses" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" "$@") \
      > /dev/null
}
# saved WHO FILE: FILE is a roster that holds WHO.
saved() {
  grep -qx "$1" "$2" || { echo "$2 does not hold $1"; exit 1; }
}
new_character "First Man" env -u XDG_DATA_HOME "$game"
saved "First Man" "$home/.local/share/thalorian/immortals.dat"
[ "$(stat -c %a "$home/.local/share/thalorian")" = 700 ] || { echo "the roster's folder is not the player's alone"; exit 1; }
new_character "Second Man" env XDG_DATA_HOME=relative/data "$game"
saved "Second Man" "$home/.local/share/thalorian/immortals.dat"
new_character "Third Man" env XDG_DATA_HOME="$home/data" "$game"
saved "Third Man" "$home/data/thalorian/immortals.dat"
new_character "Fourth Man" env -u XDG_DATA_HOME "$game" --roster mine.dat
saved "Fourth Man" "$play/mine.dat"
[ "$(ls -A "$play")" = mine.dat ] || { echo "the adventure wrote in the folder it was started from"; exit 1; }

# A data folder that another user made is not the player's own: whoever made
# it chooses what the game reads and replaces. The game refuses it before
# the title and touches nothing. (Only root can make a folder for another.)
if [ "$(id -u)" = 0 ]; then
  mkdir -p "$home/shared/thalorian"
  chown 64002:64002 "$home/shared/thalorian"
  chmod 777 "$home/shared/thalorian"
  status=0
  err=$(printf 'q\n' | (cd "$play" && HOME="$home" XDG_DATA_HOME="$home/shared" "$game" 2>&1 > /dev/null)) || status=$?
  want="thalorian: cannot use $home/shared/thalorian: it belongs to user 64002, not to you"
  [ "$status" = 1 ] && [ "$err" = "$want" ] || { echo "another user's data folder was used: $status $err"; exit 1; }
  [ -z "$(ls -A "$home/shared/thalorian")" ] || { echo "the game wrote in another user's data folder"; exit 1; }
fi
