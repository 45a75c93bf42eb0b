#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test tree with clang (it compiles the
# sanitizers' checks three times as fast as GCC) and runs every test: each test
# program whole, its tests in a shuffled order (the long playthrough as four shuffled
# shards), so that a test that leaves state behind for another fails the run. The order's
# seed is printed first; GTEST_RANDOM_SEED=<seed> ./test.sh replays the same orders. Last,
# every combination of QUORVELD_TESTS, QUORVELD_BENCH and QUORVELD_SHARED is configured and
# linked (scripts/link-combinations.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
# A tree configured before with another compiler starts afresh: cmake would drop the options
# below when it changes the compiler of an existing tree.
if [ -f build/test/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' build/test/CMakeCache.txt; then
  rm -rf build/test/CMakeCache.txt build/test/CMakeFiles
fi
cmake -S . -B build/test -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DQUORVELD_SANITIZE=ON -DQUORVELD_TEST_SHARDS=4 -DQUORVELD_BENCH_LINK=OFF \
  -DQUORVELD_UNITY=ON -DQUORVELD_UNITY_BATCH=5 -DQUORVELD_UNITY_TEST_BATCH=2 -DQUORVELD_UNITY_KIT_BATCH=1 \
  -DQUORVELD_SHARED=ON -DQUORVELD_PCH=ON >/dev/null
cmake --build build/test --parallel "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export GTEST_RANDOM_SEED="${GTEST_RANDOM_SEED:-$((RANDOM % 99999 + 1))}"
echo "Test order seed: $GTEST_RANDOM_SEED (replay with GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED ./test.sh)"
ctest --test-dir build/test --output-on-failure --parallel "$(nproc)" "$@"
# Every other combination of the tests, the benchmarks and shared libraries builds too: each
# is configured, and what links differently is linked, from this tree's objects.
scripts/link-combinations.sh build/test build/combinations
