#!/usr/bin/env bash
# The simulator's speed in this tree and in another checkout of it, measured
# side by side in one run: rounds that alternate between the two trees, each
# round timing a simulator tick (the host and the game, with the empty script
# and with the plugin loaded) and one game-hour of tamberlo-sim. Builds what
# it needs in both trees.
#   bench/side_by_side.sh OTHER_TREE [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
other=$(cd "$1" && pwd)
rounds=${2:-5}
for tree in "$PWD" "$other"; do
  (cd "$tree" && cmake --preset linux >/dev/null &&
    cmake --build --preset linux --target tamberlo_bench_plugin tamberlo-sim Tamberlo >/dev/null)
done

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((round = 1; round <= rounds; round++)); do
  for tree in "$PWD" "$other"; do
    name=this
    [[ $tree == "$other" ]] && name=other
    "$tree/build/linux/bench/tamberlo_bench_plugin" --benchmark_filter='BM_SimulatorTicks' \
      --benchmark_min_time=0.2 --benchmark_format=csv 2>/dev/null |
      awk -F, -v tree="$name" '/^"BM_SimulatorTicks/ { gsub("\"", "", $1); print tree, $1, $4 }' >>"$results"
    start=$(date +%s.%N)
    "$tree/build/linux/sim/tamberlo-sim" --minutes 60 --seed 1 >/dev/null
    awk -v name="$name" -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print name, "game-hour", b - a }' >>"$results"
  done
done

echo "medians of $rounds alternating rounds; this tree: $PWD, other: $other"
printf '%-32s %14s %14s\n' "" "this tree" "other tree"
for what in BM_SimulatorTicksEmptyScript BM_SimulatorTicks game-hour; do
  median() { awk -v t="$1" -v w="$what" '$1 == t && $2 == w { print $3 }' "$results" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
  unit="ns CPU a tick"
  [[ $what == game-hour ]] && unit="s wall"
  printf '%-32s %10.3g %-3s %10.3g %-3s (%s)\n' "$what" "$(median this)" "" "$(median other)" "" "$unit"
done
