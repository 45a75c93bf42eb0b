#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz) and runs them; not part of ./test.sh.
#   scripts/fuzz.sh                    every target, RUNS executions each
#   scripts/fuzz.sh <Name> [runs]      one target (Manifest, SavedGame, ...)
#   scripts/fuzz.sh seeds              rewrites fuzz/corpus/ from the game's writers (test tree)
# Each run starts from the target's seeds (fuzz/corpus/<Name>) and grows a working corpus
# in build/fuzz/work/<Name>; a crash leaves its input in build/fuzz/crashes/<Name>/.
# The catalogues and pictures come from QUORVELD_DATA_DIR, else the fuzz tree's own run folder.
# JOBS (default 1) runs that many fuzzing processes side by side; keep it small on a shared machine.
# The fuzzers run at a low priority (nice 10). The designed-kinds and settings-values targets write
# their file on every input: their temporary folder goes to /dev/shm when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs_default=10000000
jobs=${JOBS:-1}

if [ "${1:-}" = seeds ]; then
  cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVELD_SANITIZE=ON >/dev/null
  cmake --build build/test --target fuzz_seeds --parallel 3
  (cd build/test && ASAN_OPTIONS=detect_leaks=0 ./fuzz_seeds "$root/fuzz/corpus")
  exit 0
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build/fuzz "${launcher[@]}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVELD_FUZZ=ON -DQUORVELD_TESTS=OFF -DQUORVELD_BENCH=OFF >/dev/null
if [ -n "${1:-}" ]; then
  targets=("$1")
else
  targets=()
  for f in fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
# The targets read the catalogues, and the slot rows draw with the pictures and font the
# manifest names: the fuzz tree's own run folder gets them all, unless another is named.
assets=()
[ -z "${QUORVELD_DATA_DIR:-}" ] && assets=(game_assets)
cmake --build build/fuzz --parallel 3 --target "${assets[@]}" "${targets[@]/#/fuzz_}"

runs=${2:-$runs_default}
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
for t in "${targets[@]}"; do
  # Absolute paths: the designed-kinds target works in a folder of its own.
  work="$root/build/fuzz/work/$t"
  crashes="$root/build/fuzz/crashes/$t"
  mkdir -p "$work" "$crashes"
  echo "== $t: $runs executions"
  tmp=${TMPDIR:-/tmp}
  { [ "$t" = DesignedKinds ] || [ "$t" = SettingValues ]; } && [ -d /dev/shm ] && tmp=/dev/shm
  TMPDIR="$tmp" ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    nice -n 10 "build/fuzz/fuzz_$t" "$work" "$root/fuzz/corpus/$t" -runs="$runs" "${parallel[@]}" \
      -max_len=65536 -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=512 -artifact_prefix="$crashes/" \
      -print_final_stats=1 2>&1 | tee "build/fuzz/$t.log" | grep -E "^#[0-9]+ +(INITED|DONE|NEW)|stat::|ERROR|SUMMARY" || true
done
