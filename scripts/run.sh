#!/usr/bin/env bash
# Builds the plugin and the simulator, then runs the plugin's main job for 30
# game-minutes in the simulated world on the sample settings (config/Horses.dat),
# printing the summary and the last lines of the plugin's log. Extra arguments go
# to tamberlo-sim (see build/linux/sim/tamberlo-sim --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build --preset linux --target tamberlo-sim Tamberlo >/dev/null
exec build/linux/sim/tamberlo-sim --minutes 30 --log-tail 10 "$@"
