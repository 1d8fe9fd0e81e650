#!/usr/bin/env bash
# Builds the plugin and the simulator, then runs the plugin's main job for 30
# game-minutes in the simulated world on the sample settings (config/Horses.dat),
# printing the summary and the last 10 lines of the plugin's log. Extra arguments
# go to tamberlo-sim (see build/linux/sim/tamberlo-sim --help); an option given
# there replaces the default here; paths are taken from the folder the command
# is run in. The exit status is tamberlo-sim's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/build-linux.sh" tamberlo-sim Tamberlo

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
exec "$root/build/linux/sim/tamberlo-sim" "${arguments[@]}" "$@"
