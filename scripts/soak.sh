#!/usr/bin/env bash
# Soak run: builds the plugin and tamberlo-soak, then runs the plugin for ten
# million ticks in the simulated world with many wild horses and a spawn chance
# of 1, printing every million ticks the passes it ran (one a tick after the two
# of start-up), the log's size and the process's peak resident memory. Exits
# non-zero when the plugin stopped running a pass in every tick. Extra
# arguments go to tamberlo-soak (see build/linux/sim/tamberlo-soak --help).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset linux >/dev/null
cmake --build --preset linux --target tamberlo-soak Tamberlo >/dev/null
exec build/linux/sim/tamberlo-soak --ticks 10000000 --report-every 1000000 "$@"
