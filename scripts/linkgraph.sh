#!/bin/bash
# Which game files need which, as the linker sees it, and the circles among them.
# A file needs another when it uses a symbol the other defines (a function called, a
# static read, a class's vtable made): calls through an interface or a hook set at run
# time are no need, which is the point of them. Reads the objects of a file-by-file build
# of the game library (cmake -DQUORVELD_UNITY=OFF; build the target quorveld_game).
# usage: scripts/linkgraph.sh BUILD_TREE [--edges]
#   prints each circle of files that spans more than one folder, then a count of the
#   circles, of those spanning folders and of the pairs of folders that need each other.
set -euo pipefail
tree=${1:?usage: scripts/linkgraph.sh BUILD_TREE [--edges]}
objdir="$tree/src/CMakeFiles/quorveld_game.dir"
[ -d "$objdir" ] || { echo "no objects of quorveld_game under $objdir: build it file by file first" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
src="$here/../src"
# Only the objects of sources the tree still has: a tree keeps those of files since moved.
find "$objdir" -name '*.cpp.o' | sort | while read -r object; do
  source=${object#"$objdir"/}
  [ -f "$src/${source%.o}" ] && echo "$object"
done | python3 "$here/linkgraph.py" "$objdir" "${2:-}"
