#!/bin/sh
# Configures a build folder as `make test` does, with a GoogleTest that is
# then taken away, and runs make's targets for the games on it: each must
# build what it needs (play and duel without starting the game), while the
# build of everything, as `make test` runs it, stops and names the missing
# tool.
set -eu
cmake=$1
source=$2
build=$(mktemp -d /tmp/thalorian-games-XXXXXX)
trap 'rm -rf "$build"' EXIT
# This test runs make on its own, not as a part of the make that runs ctest.
unset MAKEFLAGS MFLAGS MAKELEVEL

fail() { echo "$1"; cat "$2"; exit 1; }

# A GoogleTest of the test's own, found through its package file; every
# other search for a package, header or library looks in an empty folder,
# so that once the file is gone, GoogleTest is gone.
mkdir "$build/gtest"
cat > "$build/gtest/GTestConfig.cmake" << 'END'
add_library(GTest::gtest INTERFACE IMPORTED)
add_library(GTest::gtest_main INTERFACE IMPORTED)
END
"$cmake" -S "$source" -B "$build" -DTHALORIAN_TESTS=ON -DGTest_DIR="$build/gtest" \
    -DCMAKE_FIND_ROOT_PATH="$build/nothing" -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
    > "$build/configure.log" 2>&1 || fail "configuring with GoogleTest failed:" "$build/configure.log"
rm -r "$build/gtest"

for target in play duel install package; do
  make -C "$source" "$target" BUILD="$build" JOBS=2 RUN='test -x' PREFIX="$build/prefix" \
      > "$build/$target.log" 2>&1 || fail "make $target failed:" "$build/$target.log"
done
[ -x "$build/prefix/games/thalorian_duel" ] || fail "make install installed no duel:" "$build/install.log"
ls "$build"/thalorian_*.deb > /dev/null 2>&1 || fail "make package made no package:" "$build/package.log"

if "$cmake" --build "$build" > "$build/all.log" 2>&1; then
  fail "the tests built without GoogleTest:" "$build/all.log"
fi
grep -q 'GoogleTest.* not found' "$build/all.log" || fail "the build of the tests did not say why it stopped:" "$build/all.log"
