# Precompiled headers. The standard headers nearly every file includes (and GoogleTest, in
# every test) take longer to read than most of our files take to compile, so each target
# reads them once, into a precompiled header, instead of once per file. Only headers that
# never change are precompiled: an edit of our own headers rebuilds what includes them and
# nothing more. A file that forgets one of these includes still compiles here; a tree
# configured with -DQUORVELD_PCH=OFF shows it.

set(QUORVELD_STD_PCH <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <set> <string> <vector>)

# Gives a target its own precompiled header: the standard headers and any others named.
function(quorveld_precompile target)
  if(QUORVELD_PCH)
    target_precompile_headers(${target} PRIVATE ${QUORVELD_STD_PCH} ${ARGN})
  endif()
endfunction()

# Lets a target use another's precompiled header (the two must compile with the same options).
function(quorveld_reuse_precompiled target from)
  if(QUORVELD_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
