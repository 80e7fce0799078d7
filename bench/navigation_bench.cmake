# The navigation bench builds a city's mesh and runs its crowd.
target_link_libraries(navigation_bench PRIVATE engine_navigation engine_physics)
