# The level bench runs the game scene headless with the concerns it uses and the game's types.
target_link_libraries(level_bench PRIVATE ironshift_game engine_model engine_render engine_physics engine_services minimap)
target_compile_definitions(level_bench PRIVATE IRONSHIFT_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
