#!/usr/bin/env bash
# Builds the settings checker and runs it on a Horses.dat or a game folder:
#   scripts/check.sh FILE
#   scripts/check.sh --game-dir DIR     (or a folder alone)
# Paths are taken from the folder the command is run in. The exit status is
# the checker's: 0 all good, 1 warnings, 2 the plugin will not start or will
# fail on every wild horse, 64 the command line was refused.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/build-linux.sh" tamberlo-check
exec "$root/build/linux/check/tamberlo-check" "$@"
