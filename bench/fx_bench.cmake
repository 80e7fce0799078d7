# The effects bench runs the game scene headless with the whole runtime and the game's types.
target_link_libraries(fx_bench PRIVATE ironshift_app ironshift_runtime ironshift_player ironshift_enemies ironshift_game
  ironshift_presentation)
target_compile_definitions(fx_bench PRIVATE IRONSHIFT_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
