#!/usr/bin/env bash
# Proves that every combination of QUORVELD_TESTS, QUORVELD_BENCH and QUORVELD_SHARED
# configures and links, for the price of what differs:
#
#   scripts/link-combinations.sh [test tree] [folder of the trees] [jobs]
#
# Each combination is configured afresh (in build/combinations/ by default) with the test
# tree's other options and the benchmarks linked. Then only the programs and libraries
# whose link command (the trees' own paths set aside) no tree before linked are built, the
# test tree counting as the first: the tests with the benchmarks link nearly everything
# anew once with shared libraries and once with static ones, the other combinations little
# or nothing. An object is taken from the test tree or an earlier combination wherever one
# compiled it from the same source with the same options (cmake/reuse-object.sh takes it in
# place of the compiler); the rest are compiled. ./test.sh runs it after the suite.
set -euo pipefail
export LC_ALL=C
src=$(cd "$(dirname "$0")/.." && pwd)
ref=$(cd "${1:-build/test}" && pwd)
mkdir -p "${2:-build/combinations}"
trees=$(cd "${2:-build/combinations}" && pwd)
jobs=${3:-$(nproc)}

cached() { sed -n "s/^$1:[A-Z]*=//p" "$ref/CMakeCache.txt"; }
options=(-G Ninja -DCMAKE_C_COMPILER="$(cached CMAKE_C_COMPILER)" -DCMAKE_CXX_COMPILER="$(cached CMAKE_CXX_COMPILER)"
  -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)")
for option in QUORVELD_SANITIZE QUORVELD_TEST_SHARDS QUORVELD_UNITY QUORVELD_UNITY_BATCH QUORVELD_UNITY_TEST_BATCH \
  QUORVELD_UNITY_KIT_BATCH; do
  options+=("-D$option=$(cached "$option")")
done

# The combinations, those that link the most first, so that the rest find little new.
combinations=()
for shared in ON OFF; do
  for tests in ON OFF; do
    for bench in ON OFF; do
      combinations+=("tests-$tests-bench-$bench-shared-$shared")
    done
  done
done

# Each object a tree compiles (by the name -o gives it), a tab, and its command with the
# tree's own path set aside and without what does not change the code (position-
# independence, a shared library's export macro, precompiled headers, the order of the
# macros); a source the tree generated (a unity batch) is named by a digest of its text.
compiled() {
  local tree=$1
  grep -E '^  "(command|file)": ' "$tree/compile_commands.json" | sed -E 's/^  "(command|file)": "//; s/",?$//' |
    paste - - | while IFS=$'\t' read -r command file; do
      if [[ $file == "$tree"/* ]]; then command+=" @source=$(md5sum <"$file" | cut -c1-32)"; fi
      printf '%s\n' "$command"
    done | sed "s#$tree#@tree#g" | awk '{
      n = 0; out = ""; line = ""
      for (i = 1; i <= NF; i++) {
        t = $i
        if (t == "-o") { out = $(i + 1); i++; continue }
        if (t == "-fPIC" || t == "-Winvalid-pch" || t ~ /^-D[A-Za-z_]+_EXPORTS$/) continue
        if (t == "-Xclang" && $(i + 3) ~ /cmake_pch/) { i += 3; continue }
        if (t == "-include" && $(i + 1) ~ /cmake_pch/) { i++; continue }
        if (t ~ /^-D/) { d[++n] = t; continue }
        line = line " " t
      }
      for (i = 2; i <= n; i++) for (j = i; j > 1 && d[j - 1] > d[j]; j--) { s = d[j]; d[j] = d[j - 1]; d[j - 1] = s }
      for (i = 1; i <= n; i++) line = line " " d[i]
      print out "\t" line
    }'
}

# Each link of a tree: its output, a tab, and its command with the tree's own path set aside.
links() {
  local tree=$1 rules
  rules=$(ninja -C "$tree" -t rules | grep -E '_LINKER__' || true)
  [ -n "$rules" ] || return 0
  # shellcheck disable=SC2086
  ninja -C "$tree" -t compdb $rules | grep -E '^    "(command|output)": ' |
    sed -E 's/^    "(command|output)": "//; s/",?$//' | paste - - |
    awk -F'\t' '{print $2 "\t" $1}' | sed "s#$tree#@tree#g"
}

configure() {
  local name=$1 tree="$trees/$1" tests bench shared
  read -r tests bench shared <<<"$(echo "$name" | sed -E 's/tests-(ON|OFF)-bench-(ON|OFF)-shared-(ON|OFF)/\1 \2 \3/')"
  rm -rf "$tree"
  mkdir -p "$tree"
  # The unity batcher is built when cmake runs; the test tree's is as good.
  if [ -x "$ref/unitybatches" ]; then cp -p "$ref/unitybatches" "$tree/"; fi
  cmake -S "$src" -B "$tree" "${options[@]}" -DQUORVELD_TESTS="$tests" -DQUORVELD_BENCH="$bench" \
    -DQUORVELD_SHARED="$shared" -DQUORVELD_BENCH_LINK=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$src/cmake/reuse-object.sh;$tree/reused-objects.txt" \
    -DCMAKE_C_COMPILER_LAUNCHER="$src/cmake/reuse-object.sh;$tree/reused-objects.txt" \
    >"$tree/configure.log" 2>&1 || { cat "$tree/configure.log"; echo "$name: cmake failed" >&2; return 1; }
}
export -f configure
export src ref trees

start=$SECONDS
# cmake runs on one core: the trees are configured side by side.
printf '%s\n' "${combinations[@]}" | xargs -P "$jobs" -I{} bash -c "$(declare -p options); configure {}"
configured=$((SECONDS - start))

# The objects there are to take (object, command, tree) and the links made so far.
compiled "$ref" | awk -F'\t' -v t="$ref" '{print $0 "\t" t}' >"$trees/objects.txt"
links "$ref" | cut -f2 | sort -u >"$trees/linked.txt"
built=0
own=0
for name in "${combinations[@]}"; do
  tree="$trees/$name"
  compiled "$tree" >"$tree/objects.txt"
  awk -F'\t' 'NR == FNR {from[$1 "\t" $2] = $3; next} ($1 "\t" $2) in from {print $1 "\t" from[$1 "\t" $2]}' \
    "$trees/objects.txt" "$tree/objects.txt" >"$tree/reused-objects.txt"
  links "$tree" >"$tree/links.txt"
  mapfile -t new < <(cut -f2 "$tree/links.txt" | sort -u | comm -23 - "$trees/linked.txt")
  targets=()
  for command in "${new[@]}"; do
    targets+=("$(awk -F'\t' -v c="$command" '$2 == c {print $1; exit}' "$tree/links.txt")")
  done
  if ((${#targets[@]})); then
    ninja -C "$tree" -j "$jobs" "${targets[@]}" >"$tree/build.log" 2>&1 ||
      { tail -50 "$tree/build.log"; echo "$name: the link failed (log: $tree/build.log)" >&2; exit 1; }
    built=$((built + ${#targets[@]}))
    # What it compiled itself, later trees may take.
    made=$(cut -f1 "$tree/objects.txt" | sort | comm -23 - <(cut -f1 "$tree/reused-objects.txt" | sort) |
      while read -r out; do if [ -f "$tree/$out" ]; then echo "$out"; fi; done)
    own=$((own + $(printf '%s' "$made" | grep -c . || true)))
    printf '%s\n' "$made" | awk -F'\t' -v t="$tree" 'NR == FNR {made[$1]; next} $1 in made {print $0 "\t" t}' \
      - "$tree/objects.txt" >>"$trees/objects.txt"
  fi
  echo "$name: ${#targets[@]} links differ"
  printf '%s\n' "${new[@]}" | cat - "$trees/linked.txt" | grep . | sort -u -o "$trees/linked.txt"
done
echo "Every combination configures and links: ${#combinations[@]} configured in ${configured}s;" \
  "$built links and $own objects compiled in $((SECONDS - start - configured))s."
# The trees have shown what they were for; the static ones take gigabytes.
rm -rf "${combinations[@]/#/$trees/}" "$trees/objects.txt" "$trees/linked.txt"
