# The level-play scenarios: every *.scenario here, and every *.scenario.in expanded once per
# row of its table below, run by the real game on the repository's content.
#
# A row is NAME followed by VAR=VALUE pairs; each @VAR@ of the template takes its value.

set(level_scenarios_dir ${CMAKE_SOURCE_DIR}/tests/scenarios/level)
set(level_scenarios_out ${CMAKE_BINARY_DIR}/tests/scenarios/level)

function(add_level_scenario name file)
  add_test(NAME scenario.level.${name} COMMAND $<TARGET_FILE:ironshift> --headless --scenario ${file})
  set_tests_properties(scenario.level.${name} PROPERTIES LABELS scenario TIMEOUT 120)
endfunction()

# level_scenario_row(TEMPLATE NAME VAR=VALUE...): one expanded script and its test.
function(level_scenario_row template name)
  foreach(pair ${ARGN})
    string(FIND "${pair}" "=" eq)
    string(SUBSTRING "${pair}" 0 ${eq} var)
    math(EXPR from "${eq} + 1")
    string(SUBSTRING "${pair}" ${from} -1 value)
    set(${var} "${value}")
  endforeach()
  get_filename_component(base ${template} NAME_WE)
  set(out ${level_scenarios_out}/${base}.${name}.scenario)
  configure_file(${level_scenarios_dir}/${template} ${out} @ONLY)
  add_level_scenario(${base}.${name} ${out})
endfunction()

file(GLOB level_plain CONFIGURE_DEPENDS ${level_scenarios_dir}/*.scenario)
foreach(file ${level_plain})
  get_filename_component(name ${file} NAME_WE)
  add_level_scenario(${name} ${file})
endforeach()

# The first wave below and from level index 5.
set(click_close "CLOSE=click /Canvas_HUD/General/ObjectiveBox/Close")
set(call_close "CLOSE=call GameManager.HideInfoPanel()")
level_scenario_row(wave_start.scenario.in index0 LEVEL=0 BOX=true AT_START=0 AFTER_CLOSE=2 ${click_close})
level_scenario_row(wave_start.scenario.in index4 LEVEL=4 BOX=true AT_START=0 AFTER_CLOSE=2 ${click_close})
level_scenario_row(wave_start.scenario.in index5 LEVEL=5 BOX=false AT_START=2 AFTER_CLOSE=3 ${call_close})
level_scenario_row(wave_start.scenario.in index49 LEVEL=49 BOX=false AT_START=2 AFTER_CLOSE=3 ${call_close})

# Unlock progress on a win: at the frontier, on replays, and on the last level of a mode.
level_scenario_row(unlock.scenario.in classic_frontier MODE=0 CURRENT_KEY=CurrentLevel UNLOCKED_KEY=UnlockedLevels
  INDEX=4 UNLOCKED=4 UNLOCKED_AFTER=5 NEXT=true)
level_scenario_row(unlock.scenario.in classic_replay MODE=0 CURRENT_KEY=CurrentLevel UNLOCKED_KEY=UnlockedLevels
  INDEX=2 UNLOCKED=5 UNLOCKED_AFTER=5 NEXT=true)
level_scenario_row(unlock.scenario.in classic_last MODE=0 CURRENT_KEY=CurrentLevel UNLOCKED_KEY=UnlockedLevels
  INDEX=49 UNLOCKED=49 UNLOCKED_AFTER=49 NEXT=false)
level_scenario_row(unlock.scenario.in mech_last MODE=1 CURRENT_KEY=CurrentLevel_Mechrobot
  UNLOCKED_KEY=UnlockedLevels_MechRobot INDEX=49 UNLOCKED=49 UNLOCKED_AFTER=49 NEXT=false)
level_scenario_row(unlock.scenario.in custom_replay MODE=2 CURRENT_KEY=CurrentLevel_customMode
  UNLOCKED_KEY=UnlockedLevels_customMode INDEX=0 UNLOCKED=3 UNLOCKED_AFTER=3 NEXT=true)

# The clock's text and its 30-second panel (the panel keeps its "30" until it first shows).
level_scenario_row(clock.scenario.in t65 TIME=65.4 "TEXT=01 : 05" PANEL=false SECONDS=30)
level_scenario_row(clock.scenario.in t600 TIME=600 "TEXT=10 : 00" PANEL=false SECONDS=30)
level_scenario_row(clock.scenario.in t9 TIME=9.5 "TEXT=00 : 09" PANEL=true SECONDS=9)
level_scenario_row(clock.scenario.in t30 TIME=30.02 "TEXT=00 : 30" PANEL=false SECONDS=30)
level_scenario_row(clock.scenario.in t29 TIME=30 "TEXT=00 : 30" PANEL=true SECONDS=29)

# The car marker at classic index 3, whatever the mode.
level_scenario_row(power_markers.scenario.in classic MODE=0)
level_scenario_row(power_markers.scenario.in mech MODE=1)
level_scenario_row(power_markers.scenario.in free MODE=3)
