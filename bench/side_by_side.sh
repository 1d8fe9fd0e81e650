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
trap 'rm -f "$results" "$results.csv" "$results.json"' EXIT
for ((round = 1; round <= rounds; round++)); do
  order=("$PWD" "$other")
  ((round % 2 == 0)) && order=("$other" "$PWD")  # each goes first in turn
  for tree in "${order[@]}"; do
    name=this
    [[ $tree == "$other" ]] && name=other
    # One benchmark a run: the CSV report wants the same counters in every row.
    for bench in BM_SimulatorTicksEmptyScript BM_SimulatorTicks; do
      "$tree/build/linux/bench/tamberlo_bench_plugin" --benchmark_filter="^$bench\$" \
        --benchmark_min_time=0.2 --benchmark_out="$results.csv" --benchmark_out_format=csv >/dev/null
      awk -F, -v tree="$name" '/^"BM_/ { gsub("\"", "", $1); print tree, $1, $4 }' \
        "$results.csv" >>"$results"
    done
    "$tree/build/linux/sim/tamberlo-sim" --minutes 60 --seed 1 --json "$results.json" >/dev/null
    sed -n 's/.*"wallSeconds": \([0-9.e+-]*\).*/\1/p' "$results.json" |
      awk -v tree="$name" '{ print tree, "game-hour", $1 }' >>"$results"
  done
done

echo "medians of $rounds alternating rounds; this tree: $PWD, other: $other"
printf '%-32s %14s %14s\n' "" "this tree" "other tree"
for what in BM_SimulatorTicksEmptyScript BM_SimulatorTicks game-hour; do
  median() { awk -v t="$1" -v w="$what" '$1 == t && $2 == w { print $3 }' "$results" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
  unit="ns CPU a tick"
  [[ $what == game-hour ]] && unit="s wall, the run's own"
  printf '%-32s %10.3g %-3s %10.3g %-3s (%s)\n' "$what" "$(median this)" "" "$(median other)" "" "$unit"
done
