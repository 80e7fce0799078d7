# The fighting forms' scenario scripts (projectiles and beams, the lion, the croc, the mech): every
# *.scenario here, run by the automated player's command, which knows `scene`, `spawn` and
# `autopilot`.
file(GLOB fight_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/fight/*.scenario)
foreach(file ${fight_scenarios})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME scenario.fight.${name} COMMAND $<TARGET_FILE:ironshift-autoplay> --headless --scenario ${file})
  set_tests_properties(scenario.fight.${name} PROPERTIES LABELS scenario TIMEOUT 180)
endforeach()
