# The forms' scenarios (transformations, the car, the dragon): every *.scenario here, run by the
# real game on the repository's content.
file(GLOB form_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/forms/*.scenario)
foreach(file ${form_scenarios})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME scenario.forms.${name} COMMAND $<TARGET_FILE:ironshift> --headless --scenario ${file})
  set_tests_properties(scenario.forms.${name} PROPERTIES LABELS scenario TIMEOUT 120)
endforeach()

# A classic level on which the robot changes into the car and back. Limits are in game time.
add_test(NAME autoplay.classic.level_07_visiting_the_car
         COMMAND $<TARGET_FILE:ironshift-autoplay> --level 7 --visit car --limit 300)
set_tests_properties(autoplay.classic.level_07_visiting_the_car PROPERTIES LABELS autoplay TIMEOUT 300)
