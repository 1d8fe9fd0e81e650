#!/usr/bin/env bash
# Builds and runs every test of Tamberlo: the Linux build with the plugin's
# unit and end-to-end tests, clang-format and clang-tidy over the plugin's
# sources, the Windows DLL under Wine with its release zip, the suite under
# AddressSanitizer, the keyboard under ThreadSanitizer and short fuzz runs.
# Every build compiles the plugin's sources with warnings as errors (the
# presets' TAMBERLO_WERROR); each compiles only what its tests run (the
# presets' targets), through ccache. Installs what is missing first. Each
# step starts with a line "== [minutes:seconds since the start] step".
set -euo pipefail
cd "$(dirname "$0")/.."

step() {
  printf '== [%d:%02d] %s\n' $((SECONDS / 60)) $((SECONDS % 60)) "$*"
}

step "Packages"
scripts/install-deps.sh

step "Linux build and tests"
cmake --preset linux >/dev/null
cmake --build --preset linux
ctest --preset linux

step "clang-format and clang-tidy over the plugin's sources"
scripts/lint.sh build/linux

step "Windows DLL and the release zip"
cmake --preset windows >/dev/null
cmake --build --preset windows
cmake --build --preset windows --target package
windows/package/check-zip.sh build/windows/Tamberlo-*-win64.zip

step "The end-to-end scenarios, the checker and a swarm of the DLL under Wine"
windows/wine-tests.sh

step "The suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

step "The keyboard's concurrency under ThreadSanitizer"
cmake --preset tsan >/dev/null
cmake --build --preset tsan
ctest --preset tsan

step "Short fuzz runs of the settings file and the position text"
scripts/fuzz.sh 10

step "All passed"
