# The robot bench plays a fight headless: the whole runtime, level play, the enemies and the robot.
target_link_libraries(robot_bench PRIVATE ironshift_runtime ironshift_player ironshift_enemies ironshift_game ironshift_presentation)
target_compile_definitions(robot_bench PRIVATE IRONSHIFT_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
