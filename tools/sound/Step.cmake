# The sounds' step: quorveld_sound renders every effect and piece of music of the recipes
# in assets/sound into the run folder (sound/<id>.ogg), and the volume table
# data/volume.xml (../AssetStep.cmake).
set(SOUND_SRC ${QUORVELD_ASSETS}/sound)
set(SOUND_RECIPES ${SOUND_SRC}/effects.txt ${SOUND_SRC}/tracks.txt)
# Each sound is named by an "effect <id>" or "track <id>" line of a recipe: the build
# reads them when cmake runs, and cmake runs again when a recipe changes. The tool checks
# that it renders exactly the sounds declared here.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SOUND_RECIPES})
set(SOUND_FILES)
foreach(recipe ${SOUND_RECIPES})
  file(STRINGS ${recipe} heads REGEX "^[ \t]*(effect|track)[ \t]")
  foreach(head ${heads})
    string(REGEX MATCH "^[ \t]*(effect|track)[ \t]+([^ \t]+)" found "${head}")
    list(APPEND SOUND_FILES sound/${CMAKE_MATCH_2}.ogg)
  endforeach()
endforeach()
list(APPEND SOUND_FILES data/volume.xml)
quorveld_asset_step(sound TARGET game_sounds FILES ${SOUND_FILES}
  COMMAND quorveld_sound ${SOUND_SRC} ${QUORVELD_RUN_DIR} ${CMAKE_CURRENT_BINARY_DIR}/sound.outputs
  DEPENDS quorveld_sound ${SOUND_RECIPES} ${SOUND_SRC}/music.txt
  COMMENT "Synthesizing sound effects and music")
