#!/usr/bin/env bash
# Runs every end-to-end scenario of the Windows build under Wine, each in a
# process of its own, the checker, and a swarm of worlds on both builds (the
# DLL against the Linux module), and closes with one line "N passed, N failed"; exits
# non-zero when any scenario failed. Needs the windows preset built with its
# release zip (cmake --preset windows && cmake --build --preset windows &&
# cmake --build --preset windows --target package) and wine64.
# Every Wine process runs under a time limit, TAMBERLO_WINE_TIMEOUT seconds
# (default 300: the first one also makes the Wine prefix); one that overruns
# is killed and its scenario fails.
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
limit=${TAMBERLO_WINE_TIMEOUT:-300}
# run_wine PROGRAM ARGUMENT...: a Wine process under the time limit; exit status
# 124 when it overran.
run_wine() {
  timeout -k 10 "$limit" "$wine" "$@"
}
# One wine server for the whole run rather than one per scenario.
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)
[ -z "$wineserver" ] || timeout -k 10 "$limit" "$wineserver" -p 2>/dev/null

passed=0
failed=0

# The plugin's binding, read from the DLL itself: no exports, imports from
# Windows system DLLs and from the host by exactly the names of its .def.
check_binding() {
  local table dlls want got
  table=$(x86_64-w64-mingw32-objdump -p "$build/Tamberlo.asi") || return 1
  if ! printf '%s\n' "$table" | grep -q $'^\tExport Address Table \t\t00000000$'; then
    echo "  Tamberlo.asi exports symbols"
    return 1
  fi
  dlls=$(printf '%s\n' "$table" | sed -n $'s/^\tDLL Name: //p' | sort -u)
  for dll in $dlls; do
    case "${dll,,}" in
      scripthookrdr2.dll | kernel32.dll | msvcrt.dll | ntdll.dll | user32.dll | advapi32.dll) ;;
      ucrtbase.dll | api-ms-win-*.dll) ;;
      *) echo "  Tamberlo.asi imports from $dll"; return 1 ;;
    esac
  done
  want=$(sed -n 's/^ *[A-Za-z0-9_]* *== *\([^ ]*\).*/\1/p' "$root/windows/ScriptHookRDR2.def" | sort)
  got=$(printf '%s\n' "$table" | awk -F'\t' '/^\tDLL Name:/ { dll = $2 }
        dll == "DLL Name: ScriptHookRDR2.dll" && /^\t[0-9a-f]+\t/ { n = split($3, f, " "); print f[n] }' | sort)
  if [ -z "$want" ] || [ "$want" != "$got" ]; then
    echo "  ScriptHookRDR2.dll imports differ from windows/ScriptHookRDR2.def:"
    diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") | sed 's/^/    /'
    return 1
  fi
}
if check_binding; then
  echo "PASS binding"
  passed=$((passed + 1))
else
  echo "FAIL binding"
  failed=$((failed + 1))
fi

names=$(run_wine "$runner" --list | tr -d '\r')
if [ -z "$names" ]; then
  echo "the runner lists no scenario"
  failed=1
fi
for name in $names; do
  # The runner's own exit status, not tr's: a runner that prints PASS and
  # then crashes has failed.
  output=$(run_wine "$runner" "$name" 2>&1 | tr -d '\r'; exit "${PIPESTATUS[0]}")
  status=$?
  [ $status -ne 124 ] || output+=$'\n'"  killed after $limit s: the process did not end"
  [ -n "$output" ] && printf '%s\n' "$output"
  if [ $status -eq 0 ] && printf '%s\n' "$output" | grep -qx "PASS $name"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf '%s\n' "$output" | grep -qx "FAIL $name" || echo "FAIL $name (runner exited with $status)"
  fi
done

# --- The settings checker TamberloCheck.exe --------------------------------------
# Its imports are Windows system DLLs alone (no runtime DLL for a player to
# find), and it reports with its exit status on a few game folders and files.
checker="$build/TamberloCheck.exe"
checker_imports() {
  local dll
  [ -f "$checker" ] || { echo "  missing $checker"; return 1; }
  for dll in $(x86_64-w64-mingw32-objdump -p "$checker" | sed -n $'s/^\tDLL Name: //p' | sort -u); do
    case "${dll,,}" in
      kernel32.dll | msvcrt.dll | ntdll.dll | user32.dll | advapi32.dll | shell32.dll) ;;
      ucrtbase.dll | api-ms-win-*.dll) ;;
      *) echo "  TamberloCheck.exe imports from $dll"; return 1 ;;
    esac
  done
}
if checker_imports; then
  echo "PASS checker-imports"
  passed=$((passed + 1))
else
  echo "FAIL checker-imports"
  failed=$((failed + 1))
fi

# install_into DIR SETTINGS: a game folder as a player has it: the game (an
# empty stand-in), Script Hook RDR2 with its loader (our stand-in host, a
# whole x64 DLL, in the place of both), the Tamberlo.asi just built, and
# Tamberlo/Horses.dat holding SETTINGS.
install_into() {
  local dir=$1 settings=$2
  mkdir -p "$dir/Tamberlo"
  : >"$dir/RDR2.exe"
  cp "$build/ScriptHookRDR2.dll" "$dir/ScriptHookRDR2.dll"
  cp "$build/ScriptHookRDR2.dll" "$dir/dinput8.dll"
  cp "$build/Tamberlo.asi" "$dir/Tamberlo.asi"
  printf '%b' "$settings" >"$dir/Tamberlo/Horses.dat"
}

# check_in NAME STATUS LINES DIR [ARGUMENT...]: TamberloCheck.exe run in DIR
# (with the ARGUMENTs, if any), as a double-click runs it in its own folder;
# passes on exit status STATUS with each of the LINES (one or more, one a
# line) among its output's lines.
check_in() {
  local name=$1 want=$2 line=$3 dir=$4 out status missing=0 each
  shift 4
  (cd "$dir" && run_wine "$checker" "$@" </dev/null >"$dir.out" 2>&1)
  status=$?
  out=$(tr -d '\r' <"$dir.out")
  rm -f "$dir.out"
  [ $status -ne 124 ] || out+=$'\n'"  killed after $limit s: the process did not end"
  while IFS= read -r each; do
    printf '%s\n' "$out" | grep -qxF -- "$each" || missing=1
  done <<<"$line"
  if [ $status -eq "$want" ] && [ $missing -eq 0 ]; then
    echo "PASS $name"
    passed=$((passed + 1))
  else
    printf '%s\n' "$out"
    echo "FAIL $name (exit status $status, expected $want and the line: $line)"
    failed=$((failed + 1))
  fi
}

# check_run NAME STATUS LINE SETTINGS [ARGUMENT]: a whole install whose
# Horses.dat holds SETTINGS, checked from the game folder.
check_run() {
  local name=$1 want=$2 line=$3 settings=$4 dir
  dir=$(mktemp -d "$build/check-XXXXXX")
  install_into "$dir" "$settings"
  check_in "$name" "$want" "$line" "$dir" ${5:+"$5"}
  rm -rf "$dir"
}
models='horse_models=a_c_horse_morgan_bay\r\n'
check_run checker-good 0 "  ok       spawn_frequency = 0.05: about 5 in 100 wild horses it looks at get a companion" \
  "spawn_frequency=0.05\r\n$models"
check_run checker-plugin-dll 0 "  ok       Tamberlo.asi is in the game folder, a Windows x64 DLL" \
  "spawn_frequency=0.05\r\n$models"
check_run checker-comma 2 "           Fix: use a point: 0.05" "spawn_frequency=,05\r\n$models"
check_run checker-file-subnormal 2 "  ERROR    line 1: spawn_frequency 1.4013e-45 means practically never" \
  "spawn_frequency=0x1p-149\r\n$models" 'Tamberlo\Horses.dat'
check_run checker-file-underflow 2 "  ERROR    line 1: spawn_frequency is out of a float's range" \
  "spawn_frequency=1e-40\r\n$models" 'Tamberlo\Horses.dat'
check_run checker-help 0 "Usage: TamberloCheck.exe [--game-dir FOLDER | FOLDER | FILE]" "" '/?'
check_run checker-refused 64 "TamberloCheck.exe: unknown option: --gamedir" "" '--gamedir'

# A game folder whose name holds letters beyond ASCII: inside the ANSI code
# page (Wine's is 1252 here, as on a western Windows) and outside it. The
# plugin opens only relative paths, so the Linux checker says "All is well"
# of such an install (Checker.InstallMistakesAndTheirFix): so must this one,
# double-clicked in the folder and given the folder's name, and show the
# folder's name as it is, with one kind of separator.
check_folder_named() {
  local name=$1 folder=$2 base dir windows
  base=$(mktemp -d "$build/check-XXXXXX")
  dir="$base/$folder"
  install_into "$dir" "spawn_frequency=0.05\r\n$models"
  printf '[1/2/2026 9:0:0] Tamberlo by Orvend - 1.0.0\r\n' >"$dir/Tamberlo/Log.log"
  windows="Z:$(printf '%s' "$dir" | tr / '\\')"
  local lines="== Install (game folder: $windows) ==
== Last run ($windows\\Tamberlo\\Log.log) ==
== Settings ($windows\\Tamberlo\\Horses.dat) ==
Summary: 0 errors, 0 warnings. All is well."
  check_in "$name-double-click" 0 "$lines" "$dir"
  check_in "$name-named" 0 "$lines" "$base" "$folder"
  rm -rf "$base"
}
check_folder_named checker-folder-inside-ansi $'R\xc3\xb6d Dead'  # Röd Dead
check_folder_named checker-folder-outside-ansi \
  $'\xd0\x94\xd0\xb8\xd0\xba\xd0\xb8\xd0\xb9 \xe8\xa5\xbf\xe9\x83\xa8'  # Дикий 西部

# A settings file named outside the ANSI code page, given with its folder: the
# plugin's narrow reader reaches it from there by its short (8.3) name.
dir=$(mktemp -d "$build/check-XXXXXX")
mkdir "$dir/sub"
printf '%b' "spawn_frequency=0.05\r\n$models" >"$dir/sub/"$'\xd0\x94\xd0\xb8\xd0\xba\xd0\xb8\xd0\xb9.dat'
check_in checker-file-outside-ansi 0 "Summary: 0 errors, 0 warnings. All is well." "$dir" \
  'sub\'$'\xd0\x94\xd0\xb8\xd0\xba\xd0\xb8\xd0\xb9.dat'  # sub\Дикий.dat
rm -rf "$dir"

# The release zip as Windows' "Extract All" unpacks it: into a folder of its
# own inside the game folder, the checker double-clicked there.
zip=$(ls "$build"/Tamberlo-*-win64.zip 2>/dev/null | head -n1)
if [ -z "$zip" ]; then
  echo "FAIL checker-zip-one-folder-down (no release zip: build the package target first)"
  failed=$((failed + 1))
else
  game=$(mktemp -d "$build/check-XXXXXX")
  : >"$game/RDR2.exe"
  cp "$build/ScriptHookRDR2.dll" "$game/ScriptHookRDR2.dll"
  cp "$build/ScriptHookRDR2.dll" "$game/dinput8.dll"
  unpacked="$game/$(basename "$zip" .zip)"
  unzip -q "$zip" -d "$unpacked"
  check_in checker-zip-one-folder-down 2 \
    "  ERROR    Tamberlo's files are one folder below the game folder" "$unpacked"
  rm -rf "$game"
  # The checker's --list-models prints the zip's catalogue, byte for byte.
  listed=$(mktemp "$build/check-XXXXXX")
  run_wine "$checker" --list-models </dev/null >"$listed" 2>&1
  status=$?
  if [ $status -eq 0 ] && unzip -p "$zip" Tamberlo/HorseModels.txt | cmp -s - "$listed"; then
    echo "PASS checker-list-models"
    passed=$((passed + 1))
  else
    unzip -p "$zip" Tamberlo/HorseModels.txt | diff - "$listed" | head -n 20
    echo "FAIL checker-list-models (exit status $status; not the zip's Tamberlo/HorseModels.txt)"
    failed=$((failed + 1))
  fi
  rm -f "$listed"
fi

# --- The swarm's worlds on both builds ----------------------------------------
# A swarm of one seed, each world run by the Linux module and by Tamberlo.asi
# (a Wine process of its own under the time limit), compared world by world:
# every native call with its arguments, the log without time stamps, the
# notifications and the settings taken after each save. Needs the linux
# preset's tamberlo-sim (the test command builds it first).
sim="$root/build/linux/sim/tamberlo-sim"
worlds=${TAMBERLO_WINE_SWARM_WORLDS:-30}
if [ ! -x "$sim" ]; then
  echo "FAIL dll-swarm (missing $sim: build the linux preset first)"
  failed=$((failed + 1))
else
  "$sim" --swarm "$worlds" --seed 1 --wine "$runner" --wine-timeout "$limit"
  status=$?
  if [ $status -eq 0 ]; then
    echo "PASS dll-swarm"
    passed=$((passed + 1))
  else
    echo "FAIL dll-swarm (exit status $status)"
    failed=$((failed + 1))
  fi
fi

[ -z "$wineserver" ] || timeout -k 10 "$limit" "$wineserver" -k 2>/dev/null
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
