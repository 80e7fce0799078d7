# The cutscenes' and small behaviours' scripts: the test scenes beside them go in with
# `scene`, the intro is the game's own scene.
file(GLOB presentation_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/presentation/*.scenario)
foreach(file ${presentation_scenarios})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME scenario.presentation.${name} COMMAND $<TARGET_FILE:ironshift-autoplay> --headless --scenario ${file})
  set_tests_properties(scenario.presentation.${name} PROPERTIES LABELS scenario TIMEOUT 120)
endforeach()
