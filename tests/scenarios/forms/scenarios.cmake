# The player forms' scenario scripts (projectiles, cameras, the lion, the croc, the mech): every
# *.scenario here, run by the automated player's command, which knows `scene`, `spawn` and
# `autopilot`.
file(GLOB form_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/forms/*.scenario)
foreach(file ${form_scenarios})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME scenario.forms.${name} COMMAND $<TARGET_FILE:ironshift-autoplay> --headless --scenario ${file})
  set_tests_properties(scenario.forms.${name} PROPERTIES LABELS scenario TIMEOUT 180)
endforeach()
