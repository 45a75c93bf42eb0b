# The unity build (QUORVELD_UNITY): each target compiles its C++ files in batches of up to
# QUORVELD_UNITY_BATCH, one translation unit each, which takes less than half the time of
# a clean build file by file (the headers, and the inline code they bring, are compiled
# once per batch instead of once per file). tools/unity/ chooses the batches: two files
# that could find each other's file-local names, macros or using-directives never share one.
# The batches are chosen when cmake runs, which an edit does not make it do (only a file
# added or removed): ctest's unity_batches entry checks the batches against the files as
# they are now, and asks for cmake to run again where an edit made two files of a batch clash.
# Files shared by several targets, files with options of their own, and files marked
# QUORVELD_ALONE (whose system headers bring macros the chooser cannot see) compile alone.
# The kit's and the tests' batches may be given sizes of their own (QUORVELD_UNITY_KIT_BATCH,
# QUORVELD_UNITY_TEST_BATCH), and any target one of its own in its QUORVELD_UNITY_BATCH
# property; a size of 1 compiles that target file by file.

set(QUORVELD_UNITY_TOOL ${CMAKE_BINARY_DIR}/unitybatches)
set(QUORVELD_UNITY_LIST ${CMAKE_BINARY_DIR}/unity-batches.txt)

# The batcher is built when cmake runs, before any target, by the same compiler.
function(quorveld_build_unity_tool)
  file(GLOB sources ${PROJECT_SOURCE_DIR}/tools/unity/*.cpp)
  file(GLOB headers ${PROJECT_SOURCE_DIR}/tools/unity/*.h)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources} ${headers})
  set(stale FALSE)
  foreach(file ${sources} ${headers})
    if(NOT EXISTS ${QUORVELD_UNITY_TOOL} OR ${file} IS_NEWER_THAN ${QUORVELD_UNITY_TOOL})
      set(stale TRUE)
    endif()
  endforeach()
  if(stale)
    execute_process(
      COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -O1 -Wall -Wextra ${sources} -o ${QUORVELD_UNITY_TOOL}
      RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(failed)
      message(FATAL_ERROR "could not build the unity batcher:\n${errors}")
    endif()
  endif()
endfunction()

# The C++ files of a target that may be batched, as absolute paths.
function(quorveld_batchable_sources target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files "")
  foreach(src ${sources})
    if(src MATCHES "\\.cpp$" AND NOT src MATCHES "^\\$<")
      get_filename_component(path ${src} ABSOLUTE BASE_DIR ${dir})
      get_source_file_property(options ${path} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
      get_source_file_property(alone ${path} TARGET_DIRECTORY ${target} QUORVELD_ALONE)
      if(EXISTS ${path} AND NOT options AND NOT alone)
        list(APPEND files ${path})
      endif()
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The most files in one batch of the target: its own QUORVELD_UNITY_BATCH property where it
# has one, else the kit's or the tests' size, else the tree's.
function(quorveld_unity_batch_size target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(own ${target} QUORVELD_UNITY_BATCH)
  string(FIND "${dir}/" "${PROJECT_SOURCE_DIR}/tests/" at)
  set(size ${QUORVELD_UNITY_BATCH})
  if(own)
    set(size ${own})
  elseif(target STREQUAL "kit" AND QUORVELD_UNITY_KIT_BATCH)
    set(size ${QUORVELD_UNITY_KIT_BATCH})
  elseif(at EQUAL 0 AND QUORVELD_UNITY_TEST_BATCH)
    set(size ${QUORVELD_UNITY_TEST_BATCH})
  endif()
  set(${out} ${size} PARENT_SCOPE)
endfunction()

function(quorveld_unity_batches)
  quorveld_build_unity_tool()
  set(all_batches "")
  quorveld_targets_under(${PROJECT_SOURCE_DIR} targets)
  # Which files more than one target compiles.
  set(seen "")
  set(shared "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "${QUORVELD_COMPILED_TYPES}")
      quorveld_batchable_sources(${target} files)
      foreach(file ${files})
        if(file IN_LIST seen)
          list(APPEND shared ${file})
        endif()
      endforeach()
      list(APPEND seen ${files})
    endif()
  endforeach()
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "${QUORVELD_COMPILED_TYPES}")
      continue()
    endif()
    quorveld_batchable_sources(${target} files)
    list(REMOVE_ITEM files ${shared})
    list(LENGTH files count)
    quorveld_unity_batch_size(${target} size)
    if(count LESS 2 OR size LESS 2)
      continue()
    endif()
    execute_process(COMMAND ${QUORVELD_UNITY_TOOL} group ${size} ${files}
      OUTPUT_VARIABLE batches RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(failed)
      message(FATAL_ERROR "the unity batcher failed on ${target}:\n${errors}")
    endif()
    string(REPLACE "\n" ";" batches "${batches}")
    get_target_property(bindir ${target} BINARY_DIR)
    set(written "")
    foreach(line ${batches})
      if(line MATCHES "^([0-9]+) (.+)$")
        set_source_files_properties(${CMAKE_MATCH_2} TARGET_DIRECTORY ${target}
          PROPERTIES UNITY_GROUP "batch${CMAKE_MATCH_1}")
        list(APPEND written ${bindir}/CMakeFiles/${target}.dir/Unity/unity_batch${CMAKE_MATCH_1}_cxx.cxx)
      endif()
    endforeach()
    list(REMOVE_DUPLICATES written)
    list(APPEND all_batches ${written})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC takes a batched file for a header, and warns of its classes that hold
      # file-local types; in a .cpp file they are meant.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endforeach()
  # The batches the build writes, for the check; a batch left from an earlier run is not one.
  list(JOIN all_batches "\n" listing)
  file(WRITE ${QUORVELD_UNITY_LIST} "${listing}\n")
endfunction()
