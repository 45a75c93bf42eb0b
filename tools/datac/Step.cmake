# The data tables' step: datac checks the designer tables under assets/data and compiles
# them into the catalogues of the run folder's data/ (../AssetStep.cmake).
set(DATA_SOURCE_DIR ${QUORVELD_ASSETS}/data)
set(DATA_TABLES skills spells followers equipment items books tiles mappoints thumbnails)
set(DATA_INPUTS)
set(DATA_FILES)
foreach(t ${DATA_TABLES})
  list(APPEND DATA_INPUTS ${DATA_SOURCE_DIR}/${t}.txt)
  list(APPEND DATA_FILES data/${t})
endforeach()
# The event sets are compiled from four tables into one file.
foreach(t eventsets enemybands fixedgroups kindrows)
  list(APPEND DATA_INPUTS ${DATA_SOURCE_DIR}/${t}.txt)
endforeach()
list(APPEND DATA_FILES data/events)
# The confrontation fights are compiled from two tables into one file.
foreach(t confrontations confrontationteams)
  list(APPEND DATA_INPUTS ${DATA_SOURCE_DIR}/${t}.txt)
endforeach()
list(APPEND DATA_FILES data/confrontations)

quorveld_asset_step(data TARGET game_data FILES ${DATA_FILES}
  COMMAND datac ${DATA_SOURCE_DIR} ${QUORVELD_RUN_DIR}/data
  DEPENDS datac ${DATA_INPUTS}
  COMMENT "Checking and compiling the game data tables")
