#!/bin/sh
# A compiler launcher that takes an object from another tree instead of compiling it, where
# that tree compiled it alike: reuse-object.sh <list> <compiler> <arguments...>. Each line
# of the list names an object (as -o names it) and, after a tab, the tree that compiled
# it from the same source with the same options; any other object is compiled. Used by
# scripts/link-combinations.sh, whose trees differ from the test tree in how they link.
list=$1
shift
out=""
prev=""
for arg in "$@"; do
  [ "$prev" = "-o" ] && out="$arg"
  prev="$arg"
done
from=""
[ -n "$out" ] && from=$(awk -F'\t' -v o="$out" '$1 == o {print $2; exit}' "$list")
if [ -n "$from" ] && [ -f "$from/$out" ]; then
  mkdir -p "$(dirname "$out")"
  ln -f "$from/$out" "$out" 2>/dev/null || cp "$from/$out" "$out"
  exit 0
fi
exec "$@"
