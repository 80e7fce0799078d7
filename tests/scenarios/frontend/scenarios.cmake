# The front end's scenarios: every *.scenario here, run by the real game on the repository's
# content.
file(GLOB frontend_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/frontend/*.scenario)
foreach(file ${frontend_scenarios})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME scenario.frontend.${name} COMMAND $<TARGET_FILE:ironshift> --headless --scenario ${file})
  set_tests_properties(scenario.frontend.${name} PROPERTIES LABELS scenario TIMEOUT 120)
endforeach()
