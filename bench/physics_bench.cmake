# The physics bench drives the engine's physics and, for comparison, Bullet directly.
target_link_libraries(physics_bench PRIVATE engine_physics PkgConfig::BULLET)
