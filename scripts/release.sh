#!/usr/bin/env bash
# Makes a release of the commit checked out: runs every test
# (scripts/test-all.sh, which builds the Windows DLL and the zip and checks
# the zip), then writes the zip's SHA-256 beside it and shows both:
#   build/windows/Tamberlo-VERSION-win64.zip
#   build/windows/Tamberlo-VERSION-win64.zip.sha256
# The zip's entries are dated from the commit; scripts/reproducible.sh shows
# that two builds of it are byte for byte the same.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "note: uncommitted changes go into this zip, which carries the last commit's date;" \
    "release from a commit" >&2
fi
scripts/test-all.sh

version=$(sed -n 's/^project(Tamberlo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="Tamberlo-$version-win64.zip"
cd build/windows
[ -f "$name" ] || { echo "no build/windows/$name" >&2; exit 1; }
sha256sum "$name" >"$name.sha256"
sha256sum --check --quiet "$name.sha256"
echo "== Release $version of $(git rev-parse --short HEAD)"
unzip -l "$name"
echo "build/windows/$name.sha256:"
cat "$name.sha256"
