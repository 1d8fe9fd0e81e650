#!/usr/bin/env bash
# A long swarm: builds tamberlo-sim and the checker, then runs swarms of
# simulated worlds on new seeds, one after another, until stopped (Ctrl-C) or
# for HOURS hours (a decimal, such as 0.5). Every world that breaks an
# invariant is printed with its replay command, and the replay commands are
# kept, one a line, in build/swarm-failures.txt (appended to; the file names
# where each came from). Exits 4 when any world failed, 0 otherwise.
#   scripts/swarm.sh [--wine] [HOURS] [WORLDS PER SWARM]
# With --wine, every world runs on both builds, the Linux module and the
# Windows DLL under Wine (one Wine process per world), and a world fails when
# the two part; it builds the Windows runner too (default 100 worlds a swarm).
set -euo pipefail
cd "$(dirname "$0")/.."
wine_runner=
if [[ ${1:-} == --wine ]]; then
  wine_runner=build/windows/tamberlo_wine_runner.exe
  shift
fi
hours=${1:-0}
per_swarm=${2:-$([[ -n $wine_runner ]] && echo 100 || echo 1000)}
if ! [[ $hours =~ ^[0-9]+(\.[0-9]+)?$ && $per_swarm =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/swarm.sh [--wine] [HOURS] [WORLDS PER SWARM]  (HOURS 0 or none: until stopped)" >&2
  exit 2
fi
cmake --preset linux >/dev/null
cmake --build --preset linux --target tamberlo-sim tamberlo-check >/dev/null
wine_options=()
if [[ -n $wine_runner ]]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target tamberlo_wine_runner >/dev/null
  wine=$(command -v wine64 || true)
  [ -n "$wine" ] || [ ! -x /usr/lib/wine/wine64 ] || wine=/usr/lib/wine/wine64
  [ -n "$wine" ] || { echo "wine64 is not installed" >&2; exit 1; }
  # The Wine prefix of the Wine tests, and one wine server for the whole run.
  export WINEPREFIX="${TAMBERLO_WINEPREFIX:-$PWD/build/windows/wine-prefix}"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  wineserver=$(dirname "$wine")/wineserver
  [ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)
  if [ -n "$wineserver" ]; then
    "$wineserver" -p 2>/dev/null || true
    trap '"$wineserver" -k 2>/dev/null || true' EXIT
  fi
  wine_options=(--wine "$wine_runner" --wine-timeout "${TAMBERLO_WINE_TIMEOUT:-300}")
fi
failures=build/swarm-failures.txt
end=0
if [[ $hours != 0 ]]; then
  end=$(awk -v now="$(date +%s)" -v h="$hours" 'BEGIN { printf "%d", now + h * 3600 }')
fi
# New seeds: the time the long swarm started, counted up.
seed=$(date +%s)
status=0
stop=0
trap 'stop=1' INT TERM
first=1  # one swarm at least
while ((stop == 0)) && { ((first || end == 0)) || (($(date +%s) < end)); }; do
  first=0
  out=$(mktemp)
  set +e
  build/linux/sim/tamberlo-sim --swarm "$per_swarm" --seed "$seed" "${wine_options[@]}" | tee "$out"
  code=${PIPESTATUS[0]}
  set -e
  if grep -q '^  Replay: ' "$out"; then
    status=4
    sed -n "s|^  Replay: ||p" "$out" | sed "s|\$|    # $(date -u +%FT%TZ)|" >>"$failures"
    echo "replay commands kept in $failures"
  fi
  rm -f "$out"
  # Interrupted, or the tool could not run: no more swarms.
  if ((code != 0 && code != 4)); then
    ((code == 130 || code == 143)) || status=$code
    break
  fi
  seed=$((seed + 1))
done
exit "$status"
