# The robot bench plays a fight headless: the whole runtime, level play, the enemies and the robot.
if(TARGET ironshift_player AND TARGET ironshift_runtime)
  target_link_libraries(robot_bench PRIVATE ironshift_runtime ironshift_player ironshift_enemies ironshift_game)
  target_compile_definitions(robot_bench PRIVATE IRONSHIFT_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
else()
  # Built once the game's CMake lists the robot's folders.
  set_target_properties(robot_bench PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
