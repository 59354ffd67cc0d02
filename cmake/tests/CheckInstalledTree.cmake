# cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -DVERSION=<project version>
#       -P CheckInstalledTree.cmake
#
# Installs the build into PREFIX as `make install` does and checks the tree as a desktop and
# a packager see it: the seven programs and nothing else in bin/, each tool's window (a
# module of its own for meshpress) reached without a display, the demo data, a valid
# desktop entry for each program with a window whose icon exists at every theme size as a
# PNG of that size, valid AppStream metadata for each, a manual page for each program that renders
# without warnings, and each installed program's --version naming the package's version.

cmake_minimum_required(VERSION 3.25)

set(failures "")
macro(fail text)
  string(APPEND failures "\n  ${text}")
endmacro()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${error}")
endif()

set(programs brassvolt brassvolt-level contourist glowsmith tilewright meshpress archiver)
set(windowed brassvolt contourist glowsmith tilewright meshpress archiver)

# bin/: the programs, runnable, and no test, benchmark, fuzz target or build tool.
file(GLOB installed RELATIVE "${PREFIX}/bin" "${PREFIX}/bin/*")
list(SORT installed)
set(expected ${programs})
list(SORT expected)
if(NOT installed STREQUAL expected)
  fail("bin/ holds [${installed}], not [${expected}]")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND "${PREFIX}/bin/${program}" --version
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_QUIET)
  if(NOT result EQUAL 0 OR NOT out MATCHES "^${program} [0-9.]+ \\(brassvolt ${VERSION}\\)\n$")
    fail("${program} --version: ${result} \"${out}\"")
  endif()
endforeach()

# Each tool started for its window without a display says so in one line: meshpress gets
# that far only when it finds its window module (lib/.../brassvolt/modules/meshpress-window.so).
foreach(program contourist glowsmith tilewright meshpress archiver)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          --unset=QT_QPA_PLATFORM "${PREFIX}/bin/${program}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 1 OR NOT err MATCHES "^${program}: no display could be opened")
    fail("${program} without a display: ${result} \"${err}\"")
  endif()
endforeach()

# The demo data the game reads from its installed program directory.
foreach(file levels/Deepcut.dat levels/Frostpeak.dat levels/Meadowvale.dat levels/Saltmere.dat
             textures/grass.bmp textures/Logo.bmp textures/Tunnel_wall.bmp)
  if(NOT EXISTS "${PREFIX}/share/brassvolt/${file}")
    fail("share/brassvolt/${file} is missing")
  endif()
endforeach()

# Desktop entries, and the icon each names at every size of the theme.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
foreach(program IN LISTS windowed)
  set(entry "${PREFIX}/share/applications/${program}.desktop")
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0 OR NOT out STREQUAL "")
    fail("${program}.desktop: ${out}")
  endif()
  file(STRINGS "${entry}" icon REGEX "^Icon=")
  file(STRINGS "${entry}" exec REGEX "^Exec=")
  if(NOT icon STREQUAL "Icon=${program}" OR NOT exec STREQUAL "Exec=${program}")
    fail("${program}.desktop: ${icon} ${exec}")
  endif()
  foreach(size 16 22 24 32 48 64 128 256)
    set(png "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${program}.png")
    if(NOT EXISTS "${png}")
      fail("${png} is missing")
      continue()
    endif()
    # A PNG's signature, then its IHDR chunk: width and height as 32-bit big-endian numbers.
    file(READ "${png}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 16 dimensions)
    math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" side "${side}")
    string(LENGTH "${side}" digits)
    math(EXPR pad "8 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    string(TOLOWER "${zeros}${side}${zeros}${side}" wanted)
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL wanted)
      fail("${png}: not a ${size} x ${size} PNG (${header})")
    endif()
  endforeach()
endforeach()

# AppStream, one entry for each program with a window: no error (the warning that an id is
# not reverse-DNS is known and allowed).
find_program(APPSTREAMCLI appstreamcli REQUIRED)
foreach(program IN LISTS windowed)
  execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net --no-color
                          "${PREFIX}/share/metainfo/${program}.metainfo.xml"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(out MATCHES "(^|\n)E:" OR NOT out MATCHES "(successful|warnings: 1)")
    fail("${program}.metainfo.xml: ${out}")
  endif()
endforeach()

# Manual pages: the game's in section 6, the tools' in 1; man renders each without a warning.
find_program(MAN man REQUIRED)
foreach(program IN LISTS programs)
  set(section 1)
  if(program STREQUAL "brassvolt")
    set(section 6)
  endif()
  set(page "${PREFIX}/share/man/man${section}/${program}.${section}.gz")
  if(NOT EXISTS "${page}")
    fail("${page} is missing")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 "${MAN}" --warnings -l "${page}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "" OR NOT text MATCHES "--version")
    fail("${page}: ${result} ${warnings}")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
if(failures)
  message(FATAL_ERROR "The installed tree is not as it should be:${failures}")
endif()
