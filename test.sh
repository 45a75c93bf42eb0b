#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test tree and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVELD_SANITIZE=ON -DQUORVELD_TEST_SHARDS=4 >/dev/null
cmake --build build/test --parallel "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build/test --output-on-failure --parallel "$(nproc)" "$@"
