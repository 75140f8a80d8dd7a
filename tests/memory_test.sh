#!/bin/sh
# Scripted full games of both programs under valgrind: no memory error and
# no lost block. Pauses are skipped and the dice fixed by the preloaded
# test library.
set -eu
adventure=$1
duel=$2
no_pauses=$3
play=$(mktemp -d /tmp/thalorian-memory-XXXXXX)
trap 'rm -rf "$play"' EXIT
cd "$play"

check() {
  THALORIAN_FIXED_CLOCK=${CLOCK:-7} LD_PRELOAD="$no_pauses" valgrind -q --leak-check=full \
    --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=1 "$@" > shown.txt
}

# A new immortal tours Paris: the Kill Computer, a call, the boathouse, a
# few hands at the church, both fighting places, then home.
tour='Newbie\ny\nNew Man\nNewt\n25\ns\n1\n3\nn\n2\n5\n1\n3\nb\n2\nc\ny\nn\nn\nn\nn\nn\nn\nr\n4\n4\n4\n4\n4\nu\n4\n4\n4\n4\nr\nu\nq\n'
for clock in 7 8 9; do
  rm -f immortals.dat
  printf "$tour" | CLOCK=$clock check "$adventure"
done
# The input ends in the middle of the telephone.
printf 'Tobias Wren\ns\n2\n' | check "$adventure"

# Two copies of the built-in roster meet in a duel, swinging until one falls.
rm -f immortals.dat
printf 'Tobias Wren\nq\n' | check "$adventure"
cp immortals.dat player1.dat
cp immortals.dat player2.dat
swings=$(printf '1\\n%.0s' $(seq 1 200))
printf "\\nEmmet Pryce\\n\\nNico Palumbo\\n$swings" | check "$duel"
grep -q "You cut off" shown.txt || { echo "the duel did not end in a beheading"; exit 1; }
echo "no memory errors"
