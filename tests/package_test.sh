#!/bin/sh
# Builds the Debian package as `make package` does, unpacks it into a
# temporary root and runs both installed games from there; lintian, where
# it is installed, must find no error in it.
set -eu
cpack=$1
build=$2
version=$3
out=$(mktemp -d /tmp/thalorian-package-XXXXXX)
trap 'rm -rf "$out"' EXIT
"$cpack" -G DEB -B "$out" --config "$build/CPackConfig.cmake" > "$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/thalorian_"$version"_*.deb)
dpkg -x "$deb" "$out/root"

fail() { echo "$*"; exit 1; }
for file in usr/games/thalorian usr/games/thalorian_duel usr/share/man/man6/thalorian.6.gz \
    usr/share/man/man6/thalorian_duel.6.gz usr/share/doc/thalorian/copyright \
    usr/share/doc/thalorian/changelog.gz; do
  [ -f "$out/root/$file" ] || fail "the package lacks /$file"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section: $(dpkg-deb -f "$deb" Section)"
# dpkg-shlibdeps found what the programs link: at least the C library.
dpkg-deb -f "$deb" Depends | grep -q 'libc6 (>=' || fail "depends: $(dpkg-deb -f "$deb" Depends)"
for game in thalorian thalorian_duel; do
  said=$("$out/root/usr/games/$game" --version)
  [ "$said" = "$game (Thalorian) $version" ] || fail "$game --version said: $said"
done

if command -v lintian > /dev/null; then
  lintian --fail-on error "$deb" > "$out/lintian.log" 2>&1 || { cat "$out/lintian.log"; exit 1; }
fi
