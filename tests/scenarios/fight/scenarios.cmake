# The fighting forms' scenario scripts (projectiles and beams, the lion, the croc, the mech): every
# *.scenario here, run by the automated player's command, which knows `scene`, `spawn` and
# `autopilot`.
file(GLOB fight_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/fight/*.scenario)
foreach(file ${fight_scenarios})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME scenario.fight.${name} COMMAND $<TARGET_FILE:ironshift-autoplay> --headless --scenario ${file})
  set_tests_properties(scenario.fight.${name} PROPERTIES LABELS scenario TIMEOUT 180)
endforeach()

# The automated player wins mech-mode levels with the mech, and lion levels with the lion, as
# it does the classic ones with the robot. Limits are in game time.
foreach(index 0 10 30)
  math(EXPR number "${index} + 1")
  add_test(NAME autoplay.mech_level_index_${index}
           COMMAND $<TARGET_FILE:ironshift-autoplay> --mode 1 --level ${number} --limit 700)
  set_tests_properties(autoplay.mech_level_index_${index} PROPERTIES LABELS autoplay TIMEOUT 300
                       PASS_REGULAR_EXPRESSION "level ${number} \\(index ${index}\\), mech robot: won")
endforeach()
foreach(index 0 10)
  math(EXPR number "${index} + 1")
  add_test(NAME autoplay.lion_level_index_${index}
           COMMAND $<TARGET_FILE:ironshift-autoplay> --mode 2 --custom 2 --level ${number} --limit 700)
  set_tests_properties(autoplay.lion_level_index_${index} PROPERTIES LABELS autoplay TIMEOUT 300
                       PASS_REGULAR_EXPRESSION "level ${number} \\(index ${index}\\), custom \\(lion\\): won")
endforeach()
