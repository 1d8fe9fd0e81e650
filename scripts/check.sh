#!/usr/bin/env bash
# Builds the settings checker and runs it on a Horses.dat or a game folder:
#   scripts/check.sh FILE
#   scripts/check.sh --game-dir DIR
# Paths are taken from the folder the command is run in. The exit status is
# the checker's: 0 all good, 1 warnings, 2 the plugin will not start or will
# fail on every wild horse.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

(
  cd "$root"
  echo "== checking the packages the Linux build needs" >&2
  scripts/install-deps.sh linux
  echo "== configuring and building the checker (build/linux)" >&2
  if ! configure_log=$(cmake --preset linux 2>&1); then
    echo "$configure_log" >&2
    exit 1
  fi
  cmake --build --preset linux --target tamberlo-check >&2
)
exec "$root/build/linux/check/tamberlo-check" "$@"
