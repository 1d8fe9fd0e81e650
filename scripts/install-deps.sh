#!/usr/bin/env bash
# Installs the Debian packages that Tamberlo needs, when any is missing. Run as
# root (or with sudo available).
#
#   scripts/install-deps.sh          everything the full test command uses
#   scripts/install-deps.sh linux    only the Linux build and the simulator
set -euo pipefail

linux=(
  cmake g++ make
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-context-dev libcli11-dev libfmt-dev nlohmann-json3-dev
)
# The sanitizers and fuzzing (clang), the lint (clang-format, clang-tidy), the
# Windows build under Wine with its release zip, and the instruction counts
# (valgrind).
rest=(
  clang libclang-rt-14-dev clang-format clang-tidy
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 zip
  valgrind
)

case "${1:-all}" in
  linux) packages=("${linux[@]}") ;;
  all) packages=("${linux[@]}" "${rest[@]}") ;;
  *)
    echo "usage: $0 [linux|all]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
