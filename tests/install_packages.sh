#!/bin/sh
# install_packages.sh TARGET...: make sure the Debian packages that these
# make targets need are installed (debian_packages lists them; "all" means
# every one). Missing ones are installed with apt-get when this user may
# (root, or sudo without a password); otherwise it stops with the one
# command to run.
set -eu
list=$(dirname "$0")/debian_packages

# missing: the listed packages of the wanted targets whose file is absent.
missing() {
  wanted_targets=$*
  grep -v '^#' "$list" | while read -r package proof targets; do
    [ -n "$package" ] || continue
    wanted=false
    for target in $wanted_targets; do
      case "$target" in all) wanted=true ;; esac
      case ",$targets," in *",$target,"*) wanted=true ;; esac
    done
    $wanted || continue
    # The pattern is expanded on purpose: one installed match is enough.
    set -- $proof
    [ -e "$1" ] || printf '%s ' "$package"
  done
}

needed=$(missing "$@")
needed=${needed% }
[ -n "$needed" ] || exit 0
if [ "$(id -u)" = 0 ]; then
  as_root=
elif command -v sudo > /dev/null && sudo -n true 2> /dev/null; then
  as_root="sudo -n"
else
  echo "make $*: missing Debian packages; install them with:" >&2
  echo "  sudo apt-get install -y --no-install-recommends $needed" >&2
  exit 1
fi
echo "installing: $needed"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $needed > /dev/null
still=$(missing "$@")
[ -z "$still" ] || { echo "$0: installed, yet still missing: ${still% }" >&2; exit 1; }
