#!/usr/bin/env bash
# Builds the plugin and the simulator, then runs the plugin's main job in the
# simulated host on the sample settings (config/Horses.dat).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build --preset linux --target tamberlo-sim Tamberlo >/dev/null
exec build/linux/sim/tamberlo-sim "$@"
