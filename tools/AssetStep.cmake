# The steps that write the game's files into the run folder. Each declares every file it
# writes; the build keeps them as they were written and lists them for the game:
#
#  - before a step, `quorveld_outputs check` compares each of its files with the record of
#    what the step wrote last (size and digest, in the build folder). One that is missing,
#    cut short, grown or changed is removed and the step's mark is written, which the
#    step depends on: the step runs again and the file is made again as it was (a link or
#    anything but a folder where data/ or sound/ belongs is moved aside first, and the
#    temporaries of the step's files that stopped writers left are removed). A step
#    whose files are as recorded keeps its mark untouched, and ninja, which looks at the
#    mark again once the check has run (restat, since the mark is a byproduct), leaves
#    the step alone. The check runs at every build; it reads what the steps wrote, a few
#    megabytes.
#  - after a step, `quorveld_outputs record` records what it wrote.
#  - last, `quorveld_outputs list` writes the manifest and the list the game checks at
#    start from the records alone (quorveld_list_assets): a file no step declares (a
#    player's, a stray one) is never listed, and a damaged file is never approved.
#
#   quorveld_asset_step(<name> TARGET <target> FILES <paths in the run folder>...
#     COMMAND <command line> [DEPENDS <files or targets>...] COMMENT <text> [UNLISTED])
#
# The step's declared files are written to <name>.outputs in the current build folder
# (a generator may read them to check it writes no other). UNLISTED keeps the files off
# the manifest (the manifest step's own).
function(quorveld_asset_step name)
  cmake_parse_arguments(PARSE_ARGV 1 STEP "UNLISTED" "TARGET;COMMENT" "FILES;COMMAND;DEPENDS")
  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  set(declared ${dir}/${name}.outputs)
  set(record ${dir}/${name}.record)
  set(mark ${dir}/${name}.damaged)
  set(checked ${dir}/${name}.checked)  # never written: the check runs at every build
  list(JOIN STEP_FILES "\n" lines)
  file(CONFIGURE OUTPUT ${declared} CONTENT "${lines}\n" @ONLY)
  set(files ${STEP_FILES})
  list(TRANSFORM files PREPEND ${QUORVELD_RUN_DIR}/)
  add_custom_command(OUTPUT ${checked}
    BYPRODUCTS ${mark}
    COMMAND quorveld_outputs check ${declared} ${record} ${mark} ${QUORVELD_RUN_DIR}
    COMMENT "Checking the files of the ${name} step" VERBATIM)
  set_source_files_properties(${checked} PROPERTIES SYMBOLIC TRUE)
  add_custom_command(OUTPUT ${record}
    BYPRODUCTS ${files}
    COMMAND ${STEP_COMMAND}
    COMMAND quorveld_outputs record ${declared} ${record} ${QUORVELD_RUN_DIR}
    DEPENDS ${STEP_DEPENDS} ${declared} ${checked} ${mark}
    COMMENT "${STEP_COMMENT}" VERBATIM)
  add_custom_target(${STEP_TARGET} ALL DEPENDS ${record})
  add_dependencies(game_assets ${STEP_TARGET})
  if(NOT STEP_UNLISTED)
    set_property(GLOBAL APPEND PROPERTY QUORVELD_ASSET_RECORDS ${record})
    set_property(GLOBAL APPEND PROPERTY QUORVELD_ASSET_TARGETS ${STEP_TARGET})
  endif()
endfunction()

# The manifest and the list the game checks, from every step declared so far: called once
# they all are.
function(quorveld_list_assets)
  get_property(records GLOBAL PROPERTY QUORVELD_ASSET_RECORDS)
  get_property(targets GLOBAL PROPERTY QUORVELD_ASSET_TARGETS)
  set(music ${QUORVELD_ASSETS}/sound/music.txt)
  quorveld_asset_step(list TARGET game_manifest UNLISTED FILES manifest checksums
    COMMAND quorveld_outputs list ${QUORVELD_RUN_DIR} ${music} ${records}
    DEPENDS quorveld_outputs ${music} ${records}
    COMMENT "Writing the asset manifest")
  add_dependencies(game_manifest ${targets})
endfunction()
