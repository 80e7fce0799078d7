# The look bench runs classic level 7 in a real window (under Xvfb) at two quality levels.
target_link_libraries(look_bench PRIVATE ironshift_app ironshift_runtime ironshift_player ironshift_enemies ironshift_game)
target_compile_definitions(look_bench PRIVATE IRONSHIFT_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
