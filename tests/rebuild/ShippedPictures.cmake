# Paints the game's pictures as the shipped game gets them: configures a tree with the
# options ./run.sh gives its release tree (read from run.sh itself, so the two cannot part)
# and the system's compiler, and builds the pictures' step alone there, with the tools it
# needs (the data compiler, the painter), not the game.
#   cmake -DSOURCE=<source> -DTREE=<tree> -DNINJA=<ninja> -P ShippedPictures.cmake
file(STRINGS ${SOURCE}/run.sh release REGEX "^cmake -S \\. -B build/release ")
string(REGEX MATCHALL "-D[A-Za-z_]+=[^ ]+" options "${release}")
if(NOT options)
  message(FATAL_ERROR "run.sh configures no release tree: no cmake line that reads \"cmake -S . -B build/release\"")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${TREE} -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA} ${options}
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the shipped configuration does not configure")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${TREE} --target game_media RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the shipped configuration's pictures do not build")
endif()
