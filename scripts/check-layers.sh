#!/usr/bin/env bash
# Lists, for each folder of src/ and for each tool folder, the folders it
# includes, and fails on an include that points up or across:
# - a folder of src/ includes only folders of src/, never one above it in the
#   order of layers that README.md's Layout gives ("Layers, from the bottom
#   up: `a`, `b`, ..."); a folder missing from that order fails too;
# - common/ includes only src/ and itself;
# - check/ and sim/ include only src/, common/ and themselves, never each other;
# - a folder of sim/ (of check/) includes only folders of sim/ (check/) at or
#   below it in the order that README.md's Layout gives ("Inside `sim/`, from
#   the bottom up: `a`, ..."); a folder missing from that order fails too;
# - windows/, tests/ and bench/ may include anything (build/ is not looked at);
# - any other top-level folder with C++ sources has no place and fails.
#   scripts/check-layers.sh [project folder]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

order=$(sed -n '/^## Layout/,/^## /p' README.md | tr '\n' ' ' |
  sed -n 's/.*Layers, from the bottom up: \([^.]*\)\..*/\1/p' | grep -o '`[a-z_]*`' | tr -d '`' || true)
if [[ -z $order ]]; then
  echo "README.md's Layout gives no order of layers" >&2
  exit 2
fi
declare -A rank
i=0
for layer in $order; do
  rank[$layer]=$i
  i=$((i + 1))
done

# The first folder of every quoted include with a folder in it, one a line.
included_folders() {
  grep -rhoE --include='*.h' --include='*.cc' --include='*.hpp' --include='*.cpp' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "$1" |
    sed -E 's/^[^"]*"//; s#/$##' | sort -u || true
}

status=0

# src/: its own folders only, in the order of layers.
for dir in src/*/; do
  folder=$(basename "$dir")
  includes=$(included_folders "$dir" | grep -vx "$folder" || true)
  echo "$folder:" $includes
  if [[ -z ${rank[$folder]+set} ]]; then
    echo "  $folder has no place in the order of layers" >&2
    status=1
    continue
  fi
  for included in $includes; do
    if [[ ! -d src/$included ]]; then
      echo "  src/$folder includes $included/, which is outside src/" >&2
      status=1
    elif [[ -z ${rank[$included]+set} ]]; then
      continue  # reported above as a folder with no place
    elif ((rank[$included] > rank[$folder])); then
      echo "  $folder includes $included, a layer above it" >&2
      status=1
    fi
  done
done

# The tools and the folder below them: src/ and the folders each may use.
declare -A allowed=([common]="common" [check]="check common" [sim]="sim common")
declare -A anything=([windows]=1 [tests]=1 [bench]=1 [src]=1 [build]=1)
for dir in */; do
  top=${dir%/}
  [[ -n ${anything[$top]+set} ]] && continue
  [[ -n $(find "$top" -type f \( -name '*.h' -o -name '*.cc' -o -name '*.hpp' -o -name '*.cpp' \) \
    -print -quit) ]] || continue
  includes=$(included_folders "$top")
  echo "$top/:" $includes
  if [[ -z ${allowed[$top]+set} ]]; then
    echo "  $top/ has no place among the layers of the tree" >&2
    status=1
    continue
  fi
  for included in $includes; do
    [[ -d src/$included ]] && continue
    if [[ " ${allowed[$top]} " != *" $included "* ]]; then
      echo "  $top/ includes $included/, which it may not (it may include src/ and: ${allowed[$top]})" >&2
      status=1
    fi
  done
done
# sim/ and check/: each its own folders in their order (the files at its top
# may use them all).
tool_folders() {  # tool
  local tool=$1
  local tool_order
  tool_order=$(sed -n '/^## Layout/,/^## /p' README.md | tr '\n' ' ' |
    sed -n "s/.*Inside \`$tool\/\`, from the bottom up: \([^.]*\)\..*/\1/p" |
    grep -o '`[a-z_]*`' | tr -d '`' || true)
  local -A tool_rank=()
  local i=0 folder dir includes included
  for folder in $tool_order; do
    tool_rank[$folder]=$i
    i=$((i + 1))
  done
  for dir in "$tool"/*/; do
    [[ -d $dir ]] || continue
    folder=$(basename "$dir")
    includes=$(grep -rhoE --include='*.h' --include='*.cc' \
      "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$tool/[^\"/]+/" "$dir" |
      sed -E "s/^[^\"]*\"$tool\///; s#/\$##" | sort -u | grep -vx "$folder" || true)
    echo "$tool/$folder:" $includes
    if [[ -z ${tool_rank[$folder]+set} ]]; then
      echo "  $tool/$folder has no place in the order of $tool/'s folders" >&2
      status=1
      continue
    fi
    for included in $includes; do
      if [[ -z ${tool_rank[$included]+set} ]]; then
        [[ -d $tool/$included ]] && continue  # reported as a folder with no place
        echo "  $tool/$folder includes $tool/$included/, which does not exist" >&2
        status=1
      elif ((tool_rank[$included] > tool_rank[$folder])); then
        echo "  $tool/$folder includes $tool/$included, a folder above it" >&2
        status=1
      fi
    done
  done
}
tool_folders sim
tool_folders check
exit $status
