# The front end's scenarios: every *.scenario here, run by the real game on the repository's
# content, each from a fresh install; the restart pair shares one data directory, as two
# runs of the game on one device.
set(frontend_dir ${CMAKE_SOURCE_DIR}/tests/scenarios/frontend)
set(frontend_data ${CMAKE_BINARY_DIR}/tests/scenarios/frontend/restart-data)
file(GLOB frontend_scenarios CONFIGURE_DEPENDS ${frontend_dir}/*.scenario)
foreach(file ${frontend_scenarios})
  get_filename_component(name ${file} NAME_WE)
  if(name MATCHES "^restart_")
    add_test(NAME scenario.frontend.${name}
             COMMAND $<TARGET_FILE:ironshift> --headless --scenario ${file} --data-dir ${frontend_data})
  else()
    add_test(NAME scenario.frontend.${name} COMMAND $<TARGET_FILE:ironshift> --headless --scenario ${file})
  endif()
  set_tests_properties(scenario.frontend.${name} PROPERTIES LABELS scenario TIMEOUT 120)
endforeach()
# A fresh device for the pair, then the second run after the first.
add_test(NAME scenario.frontend.restart_fresh_device COMMAND ${CMAKE_COMMAND} -E rm -rf ${frontend_data})
set_tests_properties(scenario.frontend.restart_fresh_device PROPERTIES FIXTURES_SETUP restart_fresh)
set_tests_properties(scenario.frontend.restart_first_run PROPERTIES
  FIXTURES_REQUIRED restart_fresh FIXTURES_SETUP restart_first)
set_tests_properties(scenario.frontend.restart_second_run PROPERTIES FIXTURES_REQUIRED "restart_fresh;restart_first")
