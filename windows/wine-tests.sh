#!/usr/bin/env bash
# Runs every end-to-end scenario of the Windows build under Wine, each in a
# process of its own, and closes with one line "N passed, N failed"; exits
# non-zero when any scenario failed. Needs the windows preset built
# (cmake --preset windows && cmake --build --preset windows) and wine64.
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/windows"
runner="$build/tamberlo_wine_runner.exe"

wine=$(command -v wine64 || true)
[ -n "$wine" ] || [ ! -x /usr/lib/wine/wine64 ] || wine=/usr/lib/wine/wine64
if [ -z "$wine" ]; then
  echo "wine64 is not installed"
  echo "0 passed, 1 failed"
  exit 1
fi
for file in "$runner" "$build/ScriptHookRDR2.dll" "$build/Tamberlo.asi"; do
  if [ ! -f "$file" ]; then
    echo "missing $file: build the windows preset first"
    echo "0 passed, 1 failed"
    exit 1
  fi
done

# A prefix of our own under the build folder; the first run creates it.
export WINEPREFIX="${TAMBERLO_WINEPREFIX:-$build/wine-prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# One wine server for the whole run rather than one per scenario.
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)
[ -z "$wineserver" ] || "$wineserver" -p 2>/dev/null

names=$("$wine" "$runner" --list | tr -d '\r')
passed=0
failed=0
if [ -z "$names" ]; then
  echo "the runner lists no scenario"
  failed=1
fi
for name in $names; do
  output=$("$wine" "$runner" "$name" 2>&1 | tr -d '\r')
  status=$?
  [ -n "$output" ] && printf '%s\n' "$output"
  if [ $status -eq 0 ] && printf '%s\n' "$output" | grep -qx "PASS $name"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf '%s\n' "$output" | grep -qx "FAIL $name" || echo "FAIL $name (runner exited with $status)"
  fi
done

[ -z "$wineserver" ] || "$wineserver" -k 2>/dev/null
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
