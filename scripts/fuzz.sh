#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for SECONDS (default 300) from
# the seed corpus in tests/fuzz/corpus. New inputs go to build/fuzz/corpus;
# a crash leaves its input in build/fuzz/crashes and fails the run.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
root="$PWD"

echo "-- building the fuzz targets (build/fuzz, clang with ASan and UBSan)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p build/fuzz/crashes
for target in settings split_text position_text; do
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  # Run from an empty folder: the plugin writes its log only where a
  # Tamberlo folder exists, and the fuzzer leaves nothing behind.
  work=$(mktemp -d)
  status=0
  # A target's dictionary of tokens, when it has one, leads the mutations.
  dict=()
  [ ! -f "tests/fuzz/$target.dict" ] || dict=(-dict="$root/tests/fuzz/$target.dict")
  echo "-- fuzzing $target for $seconds s"
  (cd "$work" && "$root/build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" \
      -print_final_stats=1 -artifact_prefix="$root/build/fuzz/crashes/$target-" "${dict[@]}" \
      "$root/$corpus" "$root/tests/fuzz/corpus/$target") >"$work.log" 2>&1 || status=$?
  grep -E "^(stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)" "$work.log" || true
  rm -rf "$work" "$work.log"
  echo "$target: exit $status, corpus $(ls "$corpus" | wc -l) inputs"
  [ "$status" -eq 0 ] || failed=1
done
if [ -n "${failed:-}" ]; then
  echo "fuzzing failed; crash inputs (if any): $(ls build/fuzz/crashes)"
  exit 1
fi
