# What `cmake --install` lays down and what the .deb carries: the game's executable in bin/,
# its content (scenes, templates, sounds, the smoke scenario) in share/ironshift/, and the
# desktop entry, icons and AppStream metadata where desktops look for them.
include(GNUInstallDirs)

set(IRONSHIFT_HOMEPAGE "https://ironshift.org" CACHE STRING "The game's public page (AppStream metadata)")

install(TARGETS ironshift RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The developer and sanitizer builds link the game's own libraries dynamically, so their many
# executables share one copy of the code (a third of the disk); an install from such a build
# carries those libraries in a private folder that the game and they find relative to themselves.
function(ironshift_shared_libraries dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  set(found)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL SHARED_LIBRARY)
      list(APPEND found ${target})
    endif()
  endforeach()
  foreach(subdir IN LISTS subdirs)
    ironshift_shared_libraries(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

if(BUILD_SHARED_LIBS)
  set(IRONSHIFT_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/ironshift)
  ironshift_shared_libraries(${CMAKE_SOURCE_DIR} ironshift_libraries)
  set_target_properties(ironshift PROPERTIES INSTALL_RPATH "$ORIGIN/../${IRONSHIFT_PRIVATE_LIBDIR}")
  set_target_properties(${ironshift_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${ironshift_libraries} LIBRARY DESTINATION ${IRONSHIFT_PRIVATE_LIBDIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ironshift
        PATTERN README.md EXCLUDE)

set(desktop ${CMAKE_SOURCE_DIR}/app/desktop)
set(app_id org.ironshift.Ironshift)
configure_file(${desktop}/${app_id}.metainfo.xml.in ${CMAKE_BINARY_DIR}/desktop/${app_id}.metainfo.xml @ONLY)
install(FILES ${desktop}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop}/ironshift.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${app_id}.svg)

# The bitmap icons are drawn from the vector art at build time, at the sizes desktops ask for.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(IRONSHIFT_ICON_SIZES 16 24 32 48 64 128 256 512)
set(icon_files)
foreach(size ${IRONSHIFT_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/desktop/icons/${size}/${app_id}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/desktop/icons/${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${desktop}/ironshift.svg
    DEPENDS ${desktop}/ironshift.svg
    COMMENT "Icon ${size}x${size}")
  list(APPEND icon_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(ironshift_icons ALL DEPENDS ${icon_files})

# `cpack -G DEB` in a build folder (scripts/package does it in the release build). Library
# dependencies are read off the executable by dpkg-shlibdeps; what the game only opens at run
# time is listed by hand: the GL loaders libepoxy opens, Mesa's drivers and the text font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ironshift)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ironshift")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Robot action game with a robot that changes form")
set(CPACK_PACKAGE_DESCRIPTION
    "A giant robot fights enemy robots, gunners, turrets, tanks, armed cars, zombies and flying dragons across numbered levels, and changes form during play into a car, a dragon, a lion or a mech.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ironshift developers <maintainers@ironshift.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${IRONSHIFT_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(BUILD_SHARED_LIBS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core, fonts-fork-awesome")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
