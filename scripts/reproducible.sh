#!/usr/bin/env bash
# Shows that a commit's release zip does not depend on where or when it is
# built: clones the commit (default HEAD) twice, into folders of different
# names and depths, builds the zip in each without ccache (every object
# compiled there), and compares the two byte for byte. Exits 0 when they are
# identical; otherwise names the entries that differ.
#   scripts/reproducible.sh [COMMIT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$root" rev-parse --verify "${1:-HEAD}^{commit}")
[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
  echo "note: uncommitted changes are not built; this builds commit $commit" >&2

work=$(mktemp -d "${TMPDIR:-/tmp}/tamberlo-repro-XXXXXX")
trap 'rm -rf "$work"' EXIT
export CCACHE_DISABLE=1
folders=("$work/a" "$work/second-build/of/the-same-commit")
zips=()
for folder in "${folders[@]}"; do
  echo "== building $commit in $folder"
  mkdir -p "$(dirname "$folder")"
  git clone -q --no-checkout "$root" "$folder"
  git -C "$folder" checkout -q "$commit"
  (cd "$folder" &&
    cmake --preset windows -DTAMBERLO_BUILD_TESTS=OFF >/dev/null &&
    cmake --build --preset windows --target package)
  zips+=("$(ls "$folder"/build/windows/Tamberlo-*-win64.zip)")
done

echo "== the two zips"
sha256sum "${zips[@]}" | sed "s|$work/||"
if cmp -s "${zips[0]}" "${zips[1]}"; then
  echo "identical: $(stat -c %s "${zips[0]}") bytes, $(unzip -Z1 "${zips[0]}" | wc -l) entries"
  exit 0
fi
echo "DIFFERENT"
for entry in $(unzip -Z1 "${zips[0]}"); do
  cmp -s <(unzip -p "${zips[0]}" "$entry") <(unzip -p "${zips[1]}" "$entry") || echo "  $entry differs"
done
unzip -Zv "${zips[0]}" >"$work/one.txt"
unzip -Zv "${zips[1]}" >"$work/two.txt"
diff "$work/one.txt" "$work/two.txt" | grep -v "^[<>] Archive:" | head -20 || true
exit 1
