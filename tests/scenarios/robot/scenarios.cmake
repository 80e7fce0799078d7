# The robot's scenario scripts: every *.scenario here, run by the automated player's command
# (it adds the words `scene`, `spawn` and `autopilot`) on the repository's content.
file(GLOB robot_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/robot/*.scenario)
foreach(file ${robot_scenarios})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME scenario.robot.${name} COMMAND $<TARGET_FILE:ironshift-autoplay> --headless --scenario ${file})
  set_tests_properties(scenario.robot.${name} PROPERTIES LABELS scenario TIMEOUT 180)
endforeach()

# The automated player wins classic level 7 (index 6) with the robot.
add_test(NAME autoplay.classic_level_index_6 COMMAND $<TARGET_FILE:ironshift-autoplay> --level 6 --limit 200)
set_tests_properties(autoplay.classic_level_index_6 PROPERTIES LABELS scenario TIMEOUT 300
                     PASS_REGULAR_EXPRESSION "level 7 \\(index 6\\), classic: won")
