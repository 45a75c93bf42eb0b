# The rules of the game know no screen: the model, the battle rules and the rule half of
# the skills (skills, spells, their effects and scores, the battle log) include nothing
# from the packages that show things, nor the battle screen's or the animations' headers.
# They may include the model, Main, the kit and one another; a rule that must tell a
# screen something does it through a hook the screen sets (Deity::onHotbarChanged,
# BattleView, ItemUses::map_use).
# Run by ctest: cmake -DSRC=<the src folder> -P RuleLayers.cmake; fails naming each
# forbidden include with the file that has it.
cmake_minimum_required(VERSION 3.20)

if(NOT IS_DIRECTORY "${SRC}/model")
  message(FATAL_ERROR "SRC must name the game's src folder (got '${SRC}')")
endif()

set(RULES model/* battle/Battle.* battle/EType.* battle/DamageOverTime.* battle/BattleView.h
    skill/Skill.* skill/SkillFunc* skill/SkillPriority* skill/Spell.* skill/SpellFunc* skill/SpellPriority*
    skill/ScoreRules.h skill/BattleLog.* skill/Entry.h)
set(SCREEN_PACKAGES ui map world cutscenes tessary help effects transition)

set(rules "")
foreach(pattern ${RULES})
  file(GLOB found RELATIVE "${SRC}" "${SRC}/${pattern}")
  list(APPEND rules ${found})
endforeach()
list(LENGTH rules count)
if(count LESS 30)
  message(FATAL_ERROR "only ${count} rule files found under ${SRC}: the list above has gone stale")
endif()

# The headers of battle/, effects/ and skill/ that are no rules; every include names its
# folder, so each is found by its path under src/.
set(screens "")
foreach(dir battle effects skill)
  file(GLOB headers RELATIVE "${SRC}" "${SRC}/${dir}/*.h")
  foreach(header ${headers})
    if(NOT header IN_LIST rules)
      list(APPEND screens ${header})
    endif()
  endforeach()
endforeach()

set(faults "")
foreach(rule ${rules})
  file(STRINGS "${SRC}/${rule}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
    string(REGEX REPLACE "/.*$" "" package "${included}")
    if((NOT package STREQUAL included AND package IN_LIST SCREEN_PACKAGES) OR included IN_LIST screens)
      list(APPEND faults "${rule}: ${included}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "rule files include screens:\n  ${text}")
endif()
message(STATUS "${count} rule files include no screen")
