# Installs the build into a fresh prefix and checks the tree a player's system would get: the
# game runs the shipped smoke scenario from outside the checkout, the desktop entry and the
# AppStream metadata validate, and every icon is there at its size (cmake -P). Arguments:
#   BUILD   the build folder to install from
#   PREFIX  where to install (emptied first)
#   SIZES   the icon sizes, separated by |
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  message("${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc})")
  endif()
endfunction()

# The checkout stays out of reach: the game runs from the prefix with no --content.
run("the installed game's smoke scenario" "${PREFIX}/bin/ironshift" --headless
    --scenario "${PREFIX}/share/ironshift/scenarios/smoke.scenario")

set(id org.ironshift.Ironshift)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
run("desktop-file-validate" ${DESKTOP_FILE_VALIDATE} "${PREFIX}/share/applications/${id}.desktop")
run("appstreamcli validate" ${APPSTREAMCLI} validate --no-net --strict "${PREFIX}/share/metainfo/${id}.metainfo.xml")

string(REPLACE "|" ";" sizes "${SIZES}")
foreach(size IN LISTS sizes)
  set(png "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${id}.png")
  if(NOT EXISTS "${png}")
    message(FATAL_ERROR "no icon at ${png}")
  endif()
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  file(READ "${png}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 w)
  string(SUBSTRING "${header}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT w EQUAL size OR NOT h EQUAL size)
    message(FATAL_ERROR "${png} is ${w}x${h}, not ${size}x${size}")
  endif()
endforeach()
if(NOT EXISTS "${PREFIX}/share/icons/hicolor/scalable/apps/${id}.svg")
  message(FATAL_ERROR "no scalable icon")
endif()
