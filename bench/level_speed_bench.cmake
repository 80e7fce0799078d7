# Whole levels with the automated player: the game's runtime, its types and the autopilot.
target_link_libraries(level_speed_bench PRIVATE ironshift_autoplay)
target_compile_definitions(level_speed_bench PRIVATE IRONSHIFT_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
