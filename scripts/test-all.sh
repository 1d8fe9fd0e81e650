#!/usr/bin/env bash
# Builds and runs every test of Tamberlo: the Linux build with the plugin's
# unit and end-to-end tests, clang-format and clang-tidy over the plugin's
# sources, the Windows DLL under Wine with its release package, the suite
# under AddressSanitizer, the keyboard under ThreadSanitizer and short fuzz
# runs. Every build compiles the plugin's sources with warnings as errors
# (the presets' TAMBERLO_WERROR). Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

echo "== Linux build and tests"
cmake --preset linux >/dev/null
cmake --build --preset linux
ctest --preset linux

echo "== clang-format and clang-tidy over the plugin's sources"
scripts/lint.sh build/linux

echo "== Windows DLL, its end-to-end scenarios under Wine, the release package"
cmake --preset windows >/dev/null
cmake --build --preset windows
windows/wine-tests.sh
cmake --build --preset windows --target package >/dev/null
ls -l build/windows/Tamberlo-*-win64.zip

echo "== The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

echo "== The keyboard's concurrency under ThreadSanitizer"
cmake --preset tsan >/dev/null
cmake --build --preset tsan --target tamberlo_tests
ctest --preset tsan

echo "== Short fuzz runs of the settings file and the position text"
scripts/fuzz.sh 10
