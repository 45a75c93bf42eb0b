# Precompiled headers (QUORVELD_PCH): the standard library headers that most files include,
# and GoogleTest's in the test programs, are parsed once per target instead of once per file.
# Only the standard library and GoogleTest go in: a file still has to include the game's and
# the kit's headers it uses, or it does not build.
# Leave it off in a tree whose compiler runs under ccache: ccache reads the whole precompiled
# header again for every file it finds in its cache, which makes a rebuild slower, not faster.
set(QUORVELD_PCH_STD <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <string> <vector>)

function(quorveld_precompile)
  quorveld_targets_under(${PROJECT_SOURCE_DIR} targets)
  # The test programs share one header, made by the first of several files: a program of
  # one or two files reuses it for nothing, and would otherwise parse GoogleTest itself.
  set(test_pch "")
  foreach(target ${targets})
    quorveld_pch_kind(${target} kind)
    if(kind STREQUAL "test" AND NOT test_pch)
      set(test_pch ${target})
      target_precompile_headers(${target} PRIVATE ${QUORVELD_PCH_STD} <gtest/gtest.h> <gmock/gmock.h>)
    endif()
  endforeach()
  foreach(target ${targets})
    quorveld_pch_kind(${target} kind)
    if(kind STREQUAL "own")
      target_precompile_headers(${target} PRIVATE ${QUORVELD_PCH_STD})
    elseif(kind MATCHES "test" AND test_pch AND NOT target STREQUAL test_pch)
      target_precompile_headers(${target} REUSE_FROM ${test_pch})
    endif()
  endforeach()
endfunction()

# How a target comes by precompiled headers: "own" (several files of their own), "test" (a
# test program of several files, which may make the shared one), "test-small" (a test
# program of fewer, which only reuses it) or "none". A target checked with -fsyntax-only
# (cmake/syntax-only.sh) could not write one, and a library of position-independent code
# could not read the programs' one.
function(quorveld_pch_kind target out)
  set(kind none)
  get_target_property(type ${target} TYPE)
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(type MATCHES "${QUORVELD_COMPILED_TYPES}" AND NOT launcher)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(libs AND "GTest::gtest" IN_LIST libs)
      if(type STREQUAL "EXECUTABLE" AND count GREATER_EQUAL 4)
        set(kind test)
      elseif(type STREQUAL "EXECUTABLE")
        set(kind test-small)
      endif()
    elseif(count GREATER_EQUAL 4)
      set(kind own)
    endif()
  endif()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()
