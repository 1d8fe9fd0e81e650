#!/usr/bin/env bash
# Makes the release zip from ENTRY=FILE pairs, the same bytes for the same
# files wherever and whenever it runs: entries sorted, no directory entries
# and no extra attributes (owner, time zone), every file mode 644 and dated
# SOURCE_DATE_EPOCH, else the time of the source tree's last commit.
#   make-zip.sh ZIP SOURCE_DIR ENTRY=FILE...
set -euo pipefail
zip_path=$1
source_dir=$2
shift 2

epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || true)}
if [ -z "$epoch" ]; then
  echo "make-zip.sh: set SOURCE_DATE_EPOCH: $source_dir is no git checkout to date the entries from" >&2
  exit 1
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
entries=()
for pair in "$@"; do
  entry=${pair%%=*}
  mkdir -p "$stage/$(dirname "$entry")"
  cp "${pair#*=}" "$stage/$entry"
  chmod 644 "$stage/$entry"
  entries+=("$entry")
done
# A zip holds local times: the same time zone for every build.
export TZ=UTC
find "$stage" -exec touch -h -d "@$epoch" {} +
mapfile -t sorted < <(printf '%s\n' "${entries[@]}" | LC_ALL=C sort)
rm -f "$zip_path"
(cd "$stage" && zip -q -X -D -9 "$stage.zip" "${sorted[@]}")
mv "$stage.zip" "$zip_path"
echo "$zip_path"
