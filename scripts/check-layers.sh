#!/usr/bin/env bash
# Lists, for each folder of src/, the other src/ folders it includes, and fails
# when one includes a folder above it in the order of layers that README.md's
# Layout gives ("Layers, from the bottom up: `a`, `b`, ..."), or when a folder
# has no place in that order.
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

status=0
for dir in src/*/; do
  folder=$(basename "$dir")
  includes=$(grep -rhoE '^#include "[a-z_]+/' "$dir" | sed -E 's/^#include "//; s#/$##' |
    sort -u | grep -vx "$folder" || true)
  echo "$folder:" $includes
  if [[ -z ${rank[$folder]+set} ]]; then
    echo "  $folder has no place in the order of layers" >&2
    status=1
    continue
  fi
  for included in $includes; do
    [[ -d src/$included && -n ${rank[$included]+set} ]] || continue
    if ((rank[$included] > rank[$folder])); then
      echo "  $folder includes $included, a layer above it" >&2
      status=1
    fi
  done
done
exit $status
