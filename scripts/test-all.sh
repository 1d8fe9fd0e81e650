#!/usr/bin/env bash
# Builds and runs every test of Tamberlo: the Linux build with the plugin's
# unit and end-to-end tests. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

echo "== Linux build and tests"
cmake --preset linux >/dev/null
cmake --build --preset linux
ctest --preset linux
