#!/usr/bin/env bash
# The layer check on a small tree of two layers: it passes while the upper one
# includes the lower, and fails, naming both, once the lower includes the upper,
# or once a folder is missing from the order.
#   tests/layers/check_layers_test.sh <path of check-layers.sh>
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/low" "$tree/src/high"
printf '# T\n\n## Layout\n\nLayers, from the bottom up: `low`,\n`high`. Nothing else.\n\n## Next\n' \
  >"$tree/README.md"
printf '#include "low/a.h"\n' >"$tree/src/high/b.cc"
printf '#pragma once\n' >"$tree/src/low/a.h"

fail() {
  echo "FAIL: $*"
  exit 1
}

output=$(bash "$check" "$tree" 2>&1) || fail "downward include rejected: $output"
grep -qx 'high: low' <<<"$output" || fail "includes of high not listed: $output"

printf '#include "high/b.h"\n' >>"$tree/src/low/a.h"
output=$(bash "$check" "$tree" 2>&1) && fail "upward include accepted: $output"
grep -q 'low includes high, a layer above it' <<<"$output" || fail "no reason given: $output"

sed -i '/#include "high/d' "$tree/src/low/a.h"
mkdir "$tree/src/extra"
output=$(bash "$check" "$tree" 2>&1) && fail "folder outside the order accepted: $output"
grep -q 'extra has no place' <<<"$output" || fail "no reason given: $output"

echo PASS
