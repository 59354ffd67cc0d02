# cmake -DSOURCE_DIR=<repository> -P CheckLayering.cmake
#
# Fails when the layering the build relies on is broken:
# - every quoted include names a file from the repository root ("Platform/Display/Device.h"),
#   so an include says which target it needs;
# - the libraries of Base/ and Formats/ use the C++ standard library alone: quoted includes
#   from Base/ (and Formats/ for Formats), angle includes of standard headers only (and, in
#   Formats/, of header-only nlohmann-json for the settings files; the safe file writer in
#   Base/ also includes the system headers it calls). Their
#   tests/ and fuzz/ folders are programs of their own and may include the test helpers;
# - inside the game, arrows run one way: Game/Core/ includes nothing of Game/Graphics/,
#   Game/FrontEnd/ or Game/Shell/; Game/Graphics/ nothing of Game/FrontEnd/ or Game/Shell/;
#   Game/FrontEnd/ nothing of Game/Shell/;
# - only Platform/ talks to the operating system: no other file includes an operating-system
#   header (<unistd.h>, <fcntl.h>, <signal.h>, <sys/...>, <xcb/...>, <X11/...>, <windows.h>,
#   ...). Test programs (tests/, fuzz/, soak/, testing/, bench/, and the sanitizer-log hook
#   cmake/ChildSanitizerLogs.cpp that is linked into them) may.
# Each failure names the file and what it includes.

cmake_minimum_required(VERSION 3.25)

set(folders Base Formats Platform testing HeightMap LightMap TextureMap Compiler Archiver Level
            Game assets bench cmake)
set(failures "")

# Files outside Platform/ that reach the operating system by design, each behind its
# platform's #if: the executable's own path, the safe writer's POSIX and Windows calls, and
# the look at whether a killed writer's leftovers are still in use.
set(os_header_files "Base/ProgramDirectory.cpp" "Base/SafeFileWriter.cpp" "Base/Leftovers.cpp")
# Operating-system headers, compared in lower case: C headers of POSIX and Windows, and the
# folders of the system's and the window system's headers.
set(os_header_regex
    "^(unistd|fcntl|signal|dlfcn|pthread|poll|dirent|termios|spawn|syslog|pwd|grp|windows|io|direct)\\.h$|^(sys|xcb|x11|linux|mach|mach-o|arpa|netinet)/")

# Besides the standard library: the operating-system headers the program directory's lookup
# needs on Windows and macOS (each behind its platform's #if) and the compiler's SSE2
# intrinsics the light map reader uses. No Platform, Qt, SDL or GL header is among them.
set(allowed_headers "windows.h" "mach-o/dyld.h" "emmintrin.h")
# Formats reads the tools' JSON settings files with nlohmann-json, which is header-only and so
# links nothing into the game or the tools.
set(formats_headers "nlohmann/json.hpp" "nlohmann/json_fwd.hpp")
# The safe file writer alone creates files exclusively, flushes them to the disk and renames
# them into place, which the standard library cannot, and alone asks whether the process that
# left a temporary file behind is gone; each platform's calls sit behind its #if.
set(writer_sources "Base/SafeFileWriter.cpp" "Base/Leftovers.cpp")
set(writer_headers "fcntl.h" "unistd.h" "sys/stat.h" "sys/file.h" "signal.h" "io.h" "share.h")

foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  # The check's own fixture trees hold planted breaks on purpose.
  list(FILTER sources EXCLUDE REGEX "^cmake/tests/")
  foreach(source IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    set(bottom "")
    if(source MATCHES "^(Base|Formats)/" AND NOT source MATCHES "^[^/]+/(tests|fuzz)/")
      string(REGEX REPLACE "/.*" "" bottom "${source}")
    endif()
    set(test_program FALSE)
    if(source MATCHES "(^|/)(tests|fuzz|soak)/" OR source MATCHES "^(testing|bench)/"
       OR source STREQUAL "cmake/ChildSanitizerLogs.cpp")
      set(test_program TRUE)
    endif()
    # The game module a library file belongs to, and the modules above it it may not include.
    set(game_module "")
    set(game_above "")
    if(NOT test_program AND source MATCHES "^Game/(Core|Graphics|FrontEnd|Shell)/")
      set(game_module "${CMAKE_MATCH_1}")
      if(game_module STREQUAL "Core")
        set(game_above "Graphics|FrontEnd|Shell")
      elseif(game_module STREQUAL "Graphics")
        set(game_above "FrontEnd|Shell")
      elseif(game_module STREQUAL "FrontEnd")
        set(game_above "Shell")
      endif()
    endif()
    set(os_allowed FALSE)
    if(test_program OR source MATCHES "^Platform/" OR source IN_LIST os_header_files)
      set(os_allowed TRUE)
    endif()
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(name "${CMAKE_MATCH_1}")
        if(NOT EXISTS "${SOURCE_DIR}/${name}" OR IS_DIRECTORY "${SOURCE_DIR}/${name}")
          list(APPEND failures "${source}: \"${name}\" is not a path from the repository root")
        elseif(bottom STREQUAL "Base" AND NOT name MATCHES "^Base/")
          list(APPEND failures "${source}: Base/ includes \"${name}\" from outside Base/")
        elseif(bottom STREQUAL "Formats" AND NOT name MATCHES "^(Base|Formats)/")
          list(APPEND failures "${source}: Formats/ includes \"${name}\" from above it")
        elseif(game_above AND name MATCHES "^Game/(${game_above})/")
          list(APPEND failures
               "${source}: Game/${game_module}/ includes \"${name}\" from Game/${CMAKE_MATCH_1}/ above it")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        set(name "${CMAKE_MATCH_1}")
        string(TOLOWER "${name}" lower_name)
        if(NOT os_allowed AND lower_name MATCHES "${os_header_regex}")
          list(APPEND failures
               "${source}: includes the operating-system header <${name}>, and only Platform/ talks to the operating system")
        endif()
        # Standard library headers have lower-case names without an extension or a folder.
        if(source IN_LIST writer_sources AND name IN_LIST writer_headers)
          continue()
        endif()
        if(bottom AND NOT name MATCHES "^[a-z_]+$" AND NOT name IN_LIST allowed_headers
           AND NOT (bottom STREQUAL "Formats" AND name IN_LIST formats_headers))
          list(APPEND failures "${source}: ${bottom}/ includes <${name}>, not a standard header")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()
message(STATUS "Layering holds")
