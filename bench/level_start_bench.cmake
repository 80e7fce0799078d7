# The level start bench times whole runs of the game's own executable, so it needs it built.
add_dependencies(level_start_bench ironshift)
target_compile_definitions(level_start_bench PRIVATE IRONSHIFT_GAME_BINARY="$<TARGET_FILE:ironshift>")
