#!/usr/bin/env bash
# Installs the Debian packages that Tamberlo needs, when any is missing. Run as
# root (or with sudo available).
#
#   scripts/install-deps.sh          everything the full test command uses
#   scripts/install-deps.sh linux    only the Linux build and the simulator
set -euo pipefail

# ccache: every configuration's rebuilds of unchanged sources come from its
# cache (CMakeLists.txt uses it when it is installed).
linux=(
  cmake g++ make ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-context-dev libcli11-dev libfmt-dev nlohmann-json3-dev
)
# The sanitizers and fuzzing (clang, and below the sanitizer runtime of its
# version), the lint (clang-format, clang-tidy), the Windows build under Wine
# with its release zip, and the instruction counts (valgrind).
rest=(
  clang clang-format clang-tidy
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 zip unzip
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

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
updated=""
install_missing() {
  local package missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  if [ -z "$updated" ]; then
    $sudo apt-get update -qq
    updated=1
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

install_missing "${packages[@]}"
# The sanitizer and fuzzer runtime for the clang installed, whatever version
# the distribution ships.
if [ "${1:-all}" = all ]; then
  major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n1)
  if [ -z "$major" ]; then
    echo "cannot tell the version of clang: $(clang --version | head -n1)" >&2
    exit 1
  fi
  install_missing "libclang-rt-$major-dev"
fi
