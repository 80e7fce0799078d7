# The forms' scenarios (transformations, the car, the dragon): every *.scenario here, run by the
# real game on the repository's content.
file(GLOB form_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/forms/*.scenario)
foreach(file ${form_scenarios})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME scenario.forms.${name} COMMAND $<TARGET_FILE:ironshift> --headless --scenario ${file})
  set_tests_properties(scenario.forms.${name} PROPERTIES LABELS scenario TIMEOUT 120)
endforeach()

# The automated player wins custom mode levels as the car and as the dragon (index 30, with
# its vehicles and droids, is beyond both yet), and a classic level on which it changes into
# the car and back. Limits are in game time.
foreach(row "1;car;0" "1;car;10" "0;dragon;0" "0;dragon;10")
  list(GET row 0 custom)
  list(GET row 1 form)
  list(GET row 2 index)
  math(EXPR number "${index} + 1")
  add_test(NAME autoplay.custom_${form}_level_index_${index}
           COMMAND $<TARGET_FILE:ironshift-autoplay> --mode 2 --custom ${custom} --level ${number} --limit 500)
  set_tests_properties(autoplay.custom_${form}_level_index_${index} PROPERTIES LABELS autoplay TIMEOUT 300)
endforeach()
add_test(NAME autoplay.classic_level_index_6_visiting_the_car
         COMMAND $<TARGET_FILE:ironshift-autoplay> --level 7 --visit car --limit 300)
set_tests_properties(autoplay.classic_level_index_6_visiting_the_car PROPERTIES LABELS autoplay TIMEOUT 300)
