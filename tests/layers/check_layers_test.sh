#!/usr/bin/env bash
# The layer check on a small tree of two layers and the tool folders: it passes
# while each includes only what is below it, and fails, naming both, once the
# lower layer includes the upper, a folder is missing from the order, src/
# includes a tool, the two tools include each other, or the shared folder
# includes a tool, or a folder of sim/ or check/ includes one above it or has
# no place in its tool's order.
#   tests/layers/check_layers_test.sh <path of check-layers.sh>
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/low" "$tree/src/high"
printf '# T\n\n## Layout\n\nLayers, from the bottom up: `low`,\n`high`. Inside `sim/`, from the bottom up:\n`world`, `run`. Inside `check/`, from the bottom up:\n`report`, `settings`. Nothing else.\n\n## Next\n' \
  >"$tree/README.md"
printf '#include "low/a.h"\n' >"$tree/src/high/b.cc"
printf '#pragma once\n' >"$tree/src/low/a.h"
mkdir -p "$tree/common" "$tree/check/report" "$tree/check/settings" "$tree/sim/run" "$tree/sim/world" "$tree/tests" "$tree/build/x"
printf '#include "low/a.h"\n' >"$tree/common/c.h"
printf '#include "common/c.h"\n#include "high/b.h"\n#include "check/d.h"\n' >"$tree/check/d.cc"
printf '#include "common/c.h"\n#include "sim/run/e.h"\n#include "sim/world/g.h"\n' >"$tree/sim/run/e.cc"
printf '#pragma once\n' >"$tree/sim/world/g.h"
printf '#pragma once\n' >"$tree/check/report/r.h"
printf '#include "check/report/r.h"\n' >"$tree/check/settings/s.cc"
printf '#include "check/d.h"\n#include "sim/run/e.h"\n' >"$tree/tests/t.cc"
printf '#include "check/d.h"\n' >"$tree/build/x/generated.cc"

fail() {
  echo "FAIL: $*"
  exit 1
}

output=$(bash "$check" "$tree" 2>&1) || fail "downward include rejected: $output"
grep -qx 'high: low' <<<"$output" || fail "includes of high not listed: $output"
grep -qx 'sim/run: world' <<<"$output" || fail "includes of sim/run not listed: $output"
grep -qx 'check/settings: report' <<<"$output" || fail "includes of check/settings not listed: $output"

printf '#include "high/b.h"\n' >>"$tree/src/low/a.h"
output=$(bash "$check" "$tree" 2>&1) && fail "upward include accepted: $output"
grep -q 'low includes high, a layer above it' <<<"$output" || fail "no reason given: $output"

sed -i '/#include "high/d' "$tree/src/low/a.h"
mkdir "$tree/src/extra"
output=$(bash "$check" "$tree" 2>&1) && fail "folder outside the order accepted: $output"
grep -q 'extra has no place' <<<"$output" || fail "no reason given: $output"
rmdir "$tree/src/extra"

# Each planted include alone fails the check and is named; removing it mends it.
plant() {  # file, include, expected reason
  local file=$tree/$1
  printf '#include "%s"\n' "$2" >>"$file"
  output=$(bash "$check" "$tree" 2>&1) && fail "$1 including $2 accepted: $output"
  grep -qF "$3" <<<"$output" || fail "no reason given for $1 including $2: $output"
  sed -i "\\#include \"$2\"#d" "$file"
  output=$(bash "$check" "$tree" 2>&1) || fail "still failing without $2 in $1: $output"
}
plant src/low/a.h sim/run/e.h "src/low includes sim/, which is outside src/"
plant src/high/b.cc check/d.h "src/high includes check/, which is outside src/"
plant src/low/a.h common/c.h "src/low includes common/, which is outside src/"
plant sim/run/e.cc check/d.h "sim/ includes check/, which it may not"
plant check/d.cc sim/run/e.h "check/ includes sim/, which it may not"
plant common/c.h check/d.h "common/ includes check/, which it may not"
plant sim/world/g.h sim/run/e.h "sim/world includes sim/run, a folder above it"
plant check/report/r.h check/settings/s.h "check/report includes check/settings, a folder above it"
mkdir "$tree/sim/extra"
printf '#pragma once\n' >"$tree/sim/extra/h.h"
output=$(bash "$check" "$tree" 2>&1) && fail "a sim/ folder outside its order accepted: $output"
grep -q "sim/extra has no place" <<<"$output" || fail "no reason given: $output"
rm -r "$tree/sim/extra"
mkdir "$tree/check/extra"
printf '#pragma once\n' >"$tree/check/extra/h.h"
output=$(bash "$check" "$tree" 2>&1) && fail "a check/ folder outside its order accepted: $output"
grep -q "check/extra has no place" <<<"$output" || fail "no reason given: $output"
rm -r "$tree/check/extra"
mkdir "$tree/tool"
printf '#include "low/a.h"\n' >"$tree/tool/f.cc"
output=$(bash "$check" "$tree" 2>&1) && fail "a tool folder outside the layers accepted: $output"
grep -q 'tool/ has no place' <<<"$output" || fail "no reason given: $output"

echo PASS
