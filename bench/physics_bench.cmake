# The physics bench drives the engine's physics and, for comparison, Bullet directly.
target_sources(physics_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/mixed_world.cpp)
target_link_libraries(physics_bench PRIVATE engine_physics PkgConfig::BULLET)
