# The licences' step: the record of the material taken from elsewhere (assets/LICENSES.md)
# goes beside the game as "Licenses.txt", the file its credits point at, so that what is
# shipped carries its licences (../AssetStep.cmake).
set(LICENCES_RECORD ${QUORVELD_ASSETS}/LICENSES.md)
quorveld_asset_step(licences TARGET game_licences FILES Licenses.txt
  COMMAND quorveld_outputs copy ${LICENCES_RECORD} ${QUORVELD_RUN_DIR} Licenses.txt
  DEPENDS quorveld_outputs ${LICENCES_RECORD}
  COMMENT "Copying the licences beside the game")
