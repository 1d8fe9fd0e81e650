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
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# One target's run; its report goes to $logs/TARGET.
fuzz_one() {
  local target=$1 corpus="build/fuzz/corpus/$1" work status=0
  mkdir -p "$corpus"
  # Run from an empty folder, which is also the target's temporary folder:
  # the plugin writes its log only where a Tamberlo folder exists, and a
  # target that ends well leaves nothing behind there.
  work=$(mktemp -d)
  # A target's dictionary of tokens, when it has one, leads the mutations.
  local dict=()
  [ ! -f "tests/fuzz/$target.dict" ] || dict=(-dict="$root/tests/fuzz/$target.dict")
  (cd "$work" && TMPDIR="$work" "$root/build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" \
      -print_final_stats=1 -artifact_prefix="$root/build/fuzz/crashes/$target-" "${dict[@]}" \
      "$root/$corpus" "$root/tests/fuzz/corpus/$target") >"$work.log" 2>&1 || status=$?
  {
    grep -E "^(stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)" "$work.log" || true
    echo "$target: exit $status, corpus $(ls "$corpus" | wc -l) inputs"
    if [ "$status" -eq 0 ] && [ -n "$(ls -A "$work")" ]; then
      echo "$target: left files behind in its temporary folder: $(ls -A "$work")"
      status=1
    fi
  } >"$logs/$target"
  rm -rf "$work" "$work.log"
  return "$status"
}

# Two targets at a time, one per core; each gets its SECONDS whole.
targets=(settings split_text position_text)
echo "-- fuzzing ${targets[*]} for $seconds s each, two at a time"
failed=
running=0
for target in "${targets[@]}"; do
  if [ "$running" -eq 2 ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
for target in "${targets[@]}"; do cat "$logs/$target"; done
if [ -n "$failed" ]; then
  echo "fuzzing failed; crash inputs (if any): $(ls build/fuzz/crashes)"
  exit 1
fi
