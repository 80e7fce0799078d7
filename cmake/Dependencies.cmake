# Every third-party library comes from Debian's packages (see scripts/setup).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(glm REQUIRED)

# Debian's BulletConfig.cmake is broken; the single-precision pkg-config module is the sound one.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Debian's libimgui-dev ships the SDL2 and OpenGL 3 backends inside libimgui.a.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

# Recast/Detour ship neither pkg-config nor CMake files.
add_library(recast INTERFACE)
target_include_directories(recast SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(recast INTERFACE Recast Detour DetourCrowd DetourTileCache)

if(IRONSHIFT_TESTS)
  find_package(GTest REQUIRED)
endif()
if(IRONSHIFT_BENCH)
  find_package(benchmark REQUIRED)
endif()
