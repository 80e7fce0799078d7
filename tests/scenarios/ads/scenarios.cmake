# The rewarded-video scenarios: every *.scenario here, run by the real game on the
# repository's content.
file(GLOB ads_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/ads/*.scenario)
foreach(file ${ads_scenarios})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME scenario.ads.${name} COMMAND $<TARGET_FILE:ironshift> --headless --scenario ${file})
  set_tests_properties(scenario.ads.${name} PROPERTIES LABELS scenario TIMEOUT 120)
endforeach()
