#!/usr/bin/env bash
# Builds the plugin and the simulator, then runs the plugin's main job for 30
# game-minutes in the simulated world on the sample settings (config/Horses.dat),
# printing the summary and the last 10 lines of the plugin's log. Extra arguments
# go to tamberlo-sim (see build/linux/sim/tamberlo-sim --help); an option given
# there replaces the default here; paths are taken from the folder the command
# is run in; --help shows the options with these defaults. The exit status is
# tamberlo-sim's.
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
# Its help, with this script's defaults in place of the simulator's own.
for argument in "$@"; do
  if [[ $argument == --help || $argument == -h ]]; then
    "$root/build/linux/sim/tamberlo-sim" --help | while IFS= read -r line; do
      for ((i = 0; i < ${#defaults[@]}; i += 2)); do
        if [[ $line =~ ^(\ \ ${defaults[i]}\ [A-Z:]+=)([^ ]*)(\ *)(.*)$ ]]; then
          head="${BASH_REMATCH[1]}${defaults[i + 1]}"
          width=$((${#BASH_REMATCH[1]} + ${#BASH_REMATCH[2]} + ${#BASH_REMATCH[3]}))
          printf -v line '%-*s%s' "$width" "$head" "${BASH_REMATCH[4]}"
        fi
      done
      [[ $line != Usage:* ]] || line="Usage: scripts/run.sh [OPTIONS]  (runs tamberlo-sim)"
      printf '%s\n' "$line"
    done
    exit 0
  fi
done
echo "== running" >&2
exec "$root/build/linux/sim/tamberlo-sim" "${arguments[@]}" "$@"
