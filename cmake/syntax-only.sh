#!/bin/sh
# A compiler launcher that checks a file without generating its code: the compiler runs
# with -fsyntax-only, then an empty object stands where the build expects one. Used for
# sources that must keep compiling but are never linked (the benchmarks in the test tree).
out=""
prev=""
for arg in "$@"; do
  [ "$prev" = "-o" ] && out="$arg"
  prev="$arg"
done
"$@" -fsyntax-only || exit $?
[ -n "$out" ] && : > "$out"
