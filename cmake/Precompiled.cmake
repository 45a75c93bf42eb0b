# Precompiled headers (QUORVELD_PCH): the standard library headers that most files include,
# and GoogleTest's in the test programs, are parsed once per target instead of once per file.
# Only the standard library and GoogleTest go in: a file still has to include the game's and
# the kit's headers it uses, or it does not build.
# Leave it off in a tree whose compiler runs under ccache: ccache reads the whole precompiled
# header again for every file it finds in its cache, which makes a rebuild slower, not faster.
set(QUORVELD_PCH_STD <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <string> <vector>)

function(quorveld_precompile)
  quorveld_targets_under(${PROJECT_SOURCE_DIR} targets)
  set(test_pch "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "${QUORVELD_COMPILED_TYPES}")
      continue()
    endif()
    # A header is worth precompiling for a target of several files; a target checked with
    # -fsyntax-only (cmake/syntax-only.sh) could not write one.
    get_target_property(sources ${target} SOURCES)
    get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count LESS 4 OR launcher)
      continue()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(libs AND "GTest::gtest" IN_LIST libs)
      if(test_pch)
        target_precompile_headers(${target} REUSE_FROM ${test_pch})
      else()
        target_precompile_headers(${target} PRIVATE ${QUORVELD_PCH_STD} <gtest/gtest.h> <gmock/gmock.h>)
        set(test_pch ${target})
      endif()
    else()
      target_precompile_headers(${target} PRIVATE ${QUORVELD_PCH_STD})
    endif()
  endforeach()
endfunction()
