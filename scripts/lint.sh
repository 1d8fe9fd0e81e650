#!/usr/bin/env bash
# Checks the plugin's sources (src/) against the root .clang-format and
# .clang-tidy; any finding of either fails the run. clang-tidy reads the
# compile commands of a configured Linux build (default build/linux, made by
# `cmake --preset linux`), so the Windows-only sources are not among them.
# A clean run leaves a stamp of everything it read (the sources, the configs,
# the compile commands, the tools' versions); the next run with the same
# stamp has nothing new to check and says so.
#   scripts/lint.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/linux}"

status=0

if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: configure the linux preset first"
  exit 1
fi
stamp="$build/lint-clean.stamp"
key=$({
  clang-format --version
  clang-tidy --version
  c++ --version
  cat .clang-format .clang-tidy "$build/compile_commands.json"
  find src -type f | LC_ALL=C sort | xargs sha256sum
} | sha256sum | cut -d' ' -f1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
  echo "clang-format and clang-tidy: nothing changed since the last clean run (stamp $stamp)"
  exit 0
fi
rm -f "$stamp"

echo "-- clang-format over src/"
if ! find src -name '*.cc' -o -name '*.h' | sort | xargs clang-format --dry-run --Werror; then
  echo "clang-format: the files above differ from the house format (clang-format -i fixes them)"
  status=1
fi

echo "-- clang-tidy over src/ ($build/compile_commands.json)"
# Each source of src/ once, though several targets may compile it.
mapfile -t sources < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
  grep "^$PWD/src/" | sort -u)
if [ ${#sources[@]} -eq 0 ]; then
  echo "no source of src/ in $build/compile_commands.json"
  exit 1
fi
# The commands without the GCC-only option that clang does not know.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed 's/ -fno-gnu-unique//g' "$build/compile_commands.json" >"$work/compile_commands.json"
# Progress on the terminal, a line per batch of sources; findings in the log.
echo "   ${#sources[@]} sources, two at a time"
export work
if ! printf '%s\n' "${sources[@]}" |
  xargs -P2 -n4 bash -c 'echo "   ${*#$PWD/}" >&2; clang-tidy -p "$work" --quiet --warnings-as-errors="*" "$@" >>"$work/log.$$" 2>&1' clang-tidy; then
  status=1
fi
cat "$work"/log.* >"$work/log" 2>/dev/null || : >"$work/log"
# Findings only, without clang-tidy's count of suppressed warnings.
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$work/log" || true
if [ $status -eq 0 ]; then
  echo "$key" >"$stamp"
  echo "clang-format and clang-tidy: no finding in ${#sources[@]} sources"
fi
exit $status
