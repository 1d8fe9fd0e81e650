#!/usr/bin/env bash
# Installs what the Linux build needs, configures build/linux and builds the
# targets given, one line per step on stderr and the build's progress below it.
# A failed configure shows its output; otherwise it stays quiet.
#   scripts/build-linux.sh TARGET...
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== checking the packages the Linux build needs" >&2
scripts/install-deps.sh linux
echo "== configuring the Linux build (build/linux)" >&2
if ! configure_log=$(cmake --preset linux 2>&1); then
  echo "$configure_log" >&2
  exit 1
fi
echo "== building $* (the first build takes a few minutes)" >&2
cmake --build --preset linux --target "$@" >&2
