# The libraries and programs build as unity sources, eight files a batch, as the tests do: most of
# a file's compile time went to parsing the same headers (glm, nlohmann-json, Bullet, spdlog, the
# world's own) and instantiating the same templates, and a batch does that once.
# -DCMAKE_UNITY_BUILD=OFF builds the files of the libraries and programs one by one, for the
# quickest rebuild after editing one.
#
# A batch is one translation unit, so names in the anonymous namespaces of its files meet. The
# files below define such a name that another file of their target defines too (a helper, a
# constant, a name table), or hold file-local types in a class of external linkage (which g++
# reports as soon as the file is not the main one): they build alone. A new file whose local
# names clash with a neighbour's fails to compile; give its names their own spelling, or add it
# here.
function(ironshift_build_alone target)
  list(TRANSFORM ARGN PREPEND ${CMAKE_SOURCE_DIR}/)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

if(CMAKE_UNITY_BUILD)
  ironshift_build_alone(engine_core engine/scene/component_index.cpp engine/scene/scene_builder.cpp)
  ironshift_build_alone(engine_render engine/render/gl/gl_renderer.cpp)
  ironshift_build_alone(tween packages/tween/loop_type.cpp)
  ironshift_build_alone(ironshift_game game/level/ui_manager.cpp)
  ironshift_build_alone(ironshift_player game/player/auto_pilot_dragon.cpp game/player/auto_pilot_mech.cpp
    game/player/auto_pilot_lion.cpp game/player/croc_shooting_controls.cpp game/player/player_shooting_controls.cpp)
  ironshift_build_alone(levelgen tools/levelgen/hazards.cpp)
  if(TARGET physics_bench)
    ironshift_build_alone(physics_bench bench/mixed_world.cpp)
  endif()
endif()
