# Precompiled headers. Reading the standard headers nearly every file includes (and
# GoogleTest, in every test) is a good part of each file's compile, so each target reads
# them once, into a precompiled header, instead of once per file. Only headers that never
# change are precompiled: an edit of our own headers rebuilds what includes them and no more.
#
# They are on by default in the sanitizer trees (./test.sh), where edits are rebuilt, and only
# where no ccache stands before the compiler. ccache reads the whole precompiled header (some
# 80 MB under the sanitizers) for every file it finds in its cache, which made a rebuild of
# the kit from the cache eight times slower (64 s against 8 s). In an optimized build GCC 12
# warns falsely of overflows in string copies (-Wstringop-overflow, -Warray-bounds) in files
# that compile clean without the header precompiled. Trees without it also show a file that
# forgets one of these includes, which compiles wherever the headers are precompiled.
if(QUORVELD_SANITIZE AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  option(QUORVELD_PCH "Precompile the standard headers (see cmake/Precompiled.cmake)" ON)
else()
  option(QUORVELD_PCH "Precompile the standard headers (see cmake/Precompiled.cmake)" OFF)
endif()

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
