# The pictures' step: quorveld_media paints the game's pictures and fonts into the run
# folder's data/ (../AssetStep.cmake).
set(QUORVELD_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf CACHE FILEPATH
    "TrueType face the bitmap fonts are rendered from")
# Build folders made before the fonts turned monospace still hold the proportional face.
if(QUORVELD_FONT_FILE STREQUAL "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  set_property(CACHE QUORVELD_FONT_FILE PROPERTY VALUE /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf)
endif()
# Paints again when the tool, the font, a picture source or a catalogue it reads changed
# (the tool itself also skips a run whose inputs it finds unchanged and whose pictures are
# all there), or a picture is not as it was painted.
file(GLOB MEDIA_INPUTS CONFIGURE_DEPENDS ${QUORVELD_ASSETS}/images/*)
set(MEDIA_CATALOGUES)
foreach(c followers equipment items books skills spells tiles)
  list(APPEND MEDIA_CATALOGUES ${QUORVELD_RUN_DIR}/data/${c})
endforeach()
# The pictures the tool writes (paintedFiles in main.cpp).
set(MEDIA_FILES)
foreach(p core screens backgrounds deities map shops lofont hifont ui-bg thumb noise disco torch-light)
  list(APPEND MEDIA_FILES data/${p}.png)
endforeach()
quorveld_asset_step(media TARGET game_media FILES ${MEDIA_FILES}
  COMMAND quorveld_media ${QUORVELD_ASSETS} ${QUORVELD_RUN_DIR} --font ${QUORVELD_FONT_FILE}
  DEPENDS quorveld_media game_data ${QUORVELD_FONT_FILE} ${MEDIA_INPUTS} ${QUORVELD_ASSETS}/data/tiles.txt
    ${MEDIA_CATALOGUES}
  COMMENT "Painting pictures and fonts")
