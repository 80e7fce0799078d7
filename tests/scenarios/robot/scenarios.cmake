# The robot's scenario scripts: every *.scenario here, run by the automated player's command
# (it adds the words `scene`, `spawn` and `autopilot`) on the repository's content.
file(GLOB robot_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/robot/*.scenario)
foreach(file ${robot_scenarios})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME scenario.robot.${name} COMMAND $<TARGET_FILE:ironshift-autoplay> --headless --scenario ${file})
  set_tests_properties(scenario.robot.${name} PROPERTIES LABELS scenario TIMEOUT 180)
endforeach()

# The automated player wins every classic level with the robot, so a change to the levels,
# the robot or its enemies that makes one unwinnable shows here. Limits are in game time; the
# longest level takes about 400 s of it (a few seconds of real time).
foreach(index RANGE 49)
  math(EXPR number "${index} + 1")
  set(limit 700)
  if(index EQUAL 6)
    set(limit 200)  # the level the robot's first tests are about, held to a tighter bound
  endif()
  add_test(NAME autoplay.classic_level_index_${index}
           COMMAND $<TARGET_FILE:ironshift-autoplay> --level ${number} --limit ${limit})
  set_tests_properties(autoplay.classic_level_index_${index} PROPERTIES LABELS autoplay TIMEOUT 300
                       PASS_REGULAR_EXPRESSION "level ${number} \\(index ${index}\\), classic: won")
endforeach()
