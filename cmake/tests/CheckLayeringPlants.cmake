# cmake -DSOURCE_DIR=<repository> -P CheckLayeringPlants.cmake
#
# Runs the layering check on LayeringFixture/, a small tree with a break planted in each
# place the check guards, beside files that look alike and are allowed. The check must fail,
# name every planted file with what it includes, and name nothing else.

cmake_minimum_required(VERSION 3.25)

set(fixture "${SOURCE_DIR}/cmake/tests/LayeringFixture")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${fixture} -P "${SOURCE_DIR}/cmake/CheckLayering.cmake"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(result EQUAL 0)
  message(FATAL_ERROR "The layering check passed a tree with planted breaks:\n${output}")
endif()

set(expected
  "Base/PlantedSignal.cpp: includes the operating-system header <signal.h>"
  "Base/PlantedSignal.cpp: Base/ includes <signal.h>, not a standard header"
  "Compiler/Engine/PlantedXcb.cpp: includes the operating-system header <xcb/xcb.h>"
  "Game/Core/PlantedGraphics.cpp: Game/Core/ includes \"Game/Graphics/clsGraphics.h\""
  "Game/Core/PlantedShell.h: Game/Core/ includes \"Game/Shell/ModMain.h\""
  "Game/Core/PlantedWindows.cpp: includes the operating-system header <Windows.h>"
  "Game/FrontEnd/PlantedShell.cpp: Game/FrontEnd/ includes \"Game/Shell/ModMain.h\""
  "Game/FrontEnd/PlantedSys.cpp: includes the operating-system header <sys/stat.h>"
  "Game/Graphics/PlantedFrontEnd.cpp: Game/Graphics/ includes \"Game/FrontEnd/clsInput.h\""
  "Game/Graphics/PlantedShell.cpp: Game/Graphics/ includes \"Game/Shell/ModMain.h\""
  "Game/Graphics/PlantedX11.cpp: includes the operating-system header <X11/Xlib.h>"
  "Game/Shell/PlantedUnistd.cpp: includes the operating-system header <unistd.h>")

set(problems "")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    list(APPEND problems "not named: ${line}")
  endif()
endforeach()
# One failure per line, each starting with the file it is about.
string(REGEX MATCHALL "\n    [^\n:]+: " named "${output}")
list(LENGTH named named_count)
list(LENGTH expected expected_count)
if(NOT named_count EQUAL expected_count)
  list(APPEND problems "${named_count} failures named where ${expected_count} were planted")
endif()
if(output MATCHES "Allowed")
  list(APPEND problems "an allowed file was named")
endif()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The layering check's report on the planted tree is wrong:\n  ${text}\n"
                      "Its output:\n${output}")
endif()
message(STATUS "The layering check names every planted break and nothing else")
