#!/usr/bin/env bash
# Builds the plugin and the simulator, then runs the plugin's main job for 30
# game-minutes in the simulated world on the sample settings (config/Horses.dat),
# printing the summary and the last 10 lines of the plugin's log. Extra arguments
# go to tamberlo-sim (see build/linux/sim/tamberlo-sim --help); an option given
# there replaces the default here. The exit status is tamberlo-sim's.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== checking the packages the Linux build needs" >&2
scripts/install-deps.sh linux
echo "== configuring the Linux build (build/linux)" >&2
if ! configure_log=$(cmake --preset linux 2>&1); then
  echo "$configure_log" >&2
  exit 1
fi
echo "== building the plugin and the simulator (the first build takes a few minutes)" >&2
cmake --build --preset linux --target tamberlo-sim Tamberlo >&2

# The defaults, for the options not given.
defaults=(--minutes 30 --log-tail 10)
given() {
  local option=$1 argument
  for argument in "${@:2}"; do
    [[ $argument == "$option" || $argument == "$option="* ]] && return 0
  done
  return 1
}
arguments=()
for ((i = 0; i < ${#defaults[@]}; i += 2)); do
  given "${defaults[i]}" "$@" || arguments+=("${defaults[i]}" "${defaults[i + 1]}")
done
echo "== running" >&2
exec build/linux/sim/tamberlo-sim "${arguments[@]}" "$@"
