# The rules of the game know no screen: the model, the battle rules (battle/) and the
# skill rules and AI (skill/, not its animations in skill/anim/) include nothing but one
# another, the kit and the standard library, directly or through the headers they
# include. Not the shell (Main.h among it), not the battle screen (battlescreen/), not the
# animations, nor any other package that shows things. What a rule needs of the game
# reaches it through hooks the game sets (GameServices, BattleView, Deity::onHotbarChanged,
# ItemUses::map_use).
# Also: the shell's services (shell/) include no screen, only the kit, the rules, one
# another and the window kit's two bases (ui/Window.h, ui/DialogBox.h); and nothing in the
# game but the harness includes harness/ (FreshRun, for tests and tools).
# Run by ctest: cmake -DSRC=<the src folder> -P RuleLayers.cmake; fails naming each
# forbidden include with the chain of includes that reaches it from a rule file.
cmake_minimum_required(VERSION 3.20)

if(NOT IS_DIRECTORY "${SRC}/model")
  message(FATAL_ERROR "SRC must name the game's src folder (got '${SRC}')")
endif()

set(RULE_FOLDERS model battle skill)
# Folders of screens inside the rule folders.
set(SCREEN_FOLDERS skill/anim)

# Whether a path under src/ ("model/Deity.h") is a rule file.
function(is_rule path out)
  string(REGEX REPLACE "/.*$" "" package "${path}")
  set(rule FALSE)
  if(package IN_LIST RULE_FOLDERS AND NOT package STREQUAL path)
    set(rule TRUE)
    foreach(screen ${SCREEN_FOLDERS})
      if(path MATCHES "^${screen}/")
        set(rule FALSE)
      endif()
    endforeach()
  endif()
  set(${out} ${rule} PARENT_SCOPE)
endfunction()

set(rules "")
foreach(folder ${RULE_FOLDERS})
  file(GLOB_RECURSE found RELATIVE "${SRC}" "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
  foreach(path ${found})
    is_rule("${path}" rule)
    if(rule)
      list(APPEND rules ${path})
    endif()
  endforeach()
endforeach()
list(LENGTH rules count)
if(count LESS 40)
  message(FATAL_ERROR "only ${count} rule files found under ${SRC}: the folders above have gone stale")
endif()

# The game's own includes of a file (those naming a folder; the kit's are no game file).
function(includes_of path out)
  file(STRINGS "${SRC}/${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(found "")
  foreach(line ${lines})
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
    if(NOT included MATCHES "^kit/")
      list(APPEND found "${included}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Each rule file's includes, followed through every rule header they reach. Each include
# of something that is no rule is a fault, told once with the first chain of includes
# that led to it from a rule file and how many rule files reach it.
set(faults "")
foreach(rule ${rules})
  set(queue ${rule})
  set(seen ${rule})
  string(MAKE_C_IDENTIFIER "${rule}" id)
  set(chain_${id} "${rule}")
  while(queue)
    list(POP_FRONT queue current)
    string(MAKE_C_IDENTIFIER "${current}" current_id)
    includes_of("${current}" included_list)
    foreach(included ${included_list})
      if(included IN_LIST seen)
        continue()
      endif()
      list(APPEND seen "${included}")
      is_rule("${included}" rule_header)
      set(chain "${chain_${current_id}} -> ${included}")
      if(NOT rule_header)
        string(MAKE_C_IDENTIFIER "${current}: ${included}" fault)
        if(NOT fault IN_LIST faults)
          list(APPEND faults ${fault})
          set(text_${fault} "${current}: ${included}")
          set(example_${fault} "${chain}")
          set(reached_${fault} 0)
        endif()
        math(EXPR reached_${fault} "${reached_${fault}} + 1")
      elseif(EXISTS "${SRC}/${included}")
        string(MAKE_C_IDENTIFIER "${included}" included_id)
        set(chain_${included_id} "${chain}")
        list(APPEND queue "${included}")
      endif()
    endforeach()
  endwhile()
endforeach()

if(faults)
  set(text "")
  foreach(fault ${faults})
    string(APPEND text "\n  ${text_${fault}} (reached from ${reached_${fault}} rule files, as ${example_${fault}})")
  endforeach()
  message(FATAL_ERROR "rule files include the shell or a screen:${text}")
endif()
message(STATUS "${count} rule files include no screen, directly or through another header")

# Each file's includes that break a rule: with MUST, those that do not match the pattern;
# with MUST_NOT, those that do. Sets out to a line "file: include" for each.
function(include_faults files mode pattern out)
  set(found "")
  foreach(path ${files})
    includes_of("${path}" included_list)
    foreach(included ${included_list})
      set(match FALSE)
      if(included MATCHES "${pattern}")
        set(match TRUE)
      endif()
      if((mode STREQUAL "MUST" AND NOT match) OR (mode STREQUAL "MUST_NOT" AND match))
        string(APPEND found "\n  ${path}: ${included}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The harness (what tests, benchmarks and tools use to drive the game from outside) sits
# above the whole game: no other game file includes it.
file(GLOB_RECURSE game_files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
list(FILTER game_files EXCLUDE REGEX "^harness/")
include_faults("${game_files}" MUST_NOT "^harness/" harness_faults)
if(harness_faults)
  message(FATAL_ERROR "game files include the harness:${harness_faults}")
endif()

# The shell's services include, besides the kit, only the rules' model, one another and
# the window kit's two bases.
file(GLOB shell_files RELATIVE "${SRC}" "${SRC}/shell/*.h" "${SRC}/shell/*.cpp")
include_faults("${shell_files}" MUST "^(model|shell)/|^ui/(Window|DialogBox)[.]h$" shell_faults)
if(shell_faults)
  message(FATAL_ERROR "the shell's services include a screen:${shell_faults}")
endif()
