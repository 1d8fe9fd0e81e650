#!/usr/bin/env bash
# Builds and runs the benchmarks: each kind of the plugin's passes against a
# floor script making exactly its natives, start-up, and the simulator against
# the empty script on the same host (with heap allocations per pass), one look at Horses.dat and one
# reload of it, the world catalogs, and the instructions of a fixed simulator run under callgrind
# (with those of one look and one reload). Extra arguments go to the plugin benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build --preset linux --target tamberlo_bench_plugin tamberlo_bench_world tamberlo-sim Tamberlo >/dev/null
echo "== passes against their floors, start-up and simulator ticks"
build/linux/bench/tamberlo_bench_plugin --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.1 --benchmark_report_aggregates_only=true "$@"
echo
echo "== world catalogs"
build/linux/bench/tamberlo_bench_world
echo
echo "== one game-hour in the simulator (216,000 ticks at 60 fps)"
build/linux/sim/tamberlo-sim --minutes 60 --seed 1 | grep -E "game time|wall time"
echo
echo "== instructions"
bench/callgrind.sh
