# The robot's scenario scripts: every *.scenario here, run by the automated player's command
# (it adds the words `scene`, `spawn` and `autopilot`) on the repository's content.
file(GLOB robot_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/robot/*.scenario)
foreach(file ${robot_scenarios})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME scenario.robot.${name} COMMAND $<TARGET_FILE:ironshift-autoplay> --headless --scenario ${file})
  set_tests_properties(scenario.robot.${name} PROPERTIES LABELS scenario TIMEOUT 180)
endforeach()
