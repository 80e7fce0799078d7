# The level bench runs the game scene headless with the whole runtime and the game's types.
target_link_libraries(level_bench PRIVATE ironshift_app ironshift_runtime ironshift_player ironshift_enemies ironshift_game)
target_compile_definitions(level_bench PRIVATE IRONSHIFT_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
