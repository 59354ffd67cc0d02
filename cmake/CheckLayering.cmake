# cmake -DSOURCE_DIR=<repository> -P CheckLayering.cmake
#
# Fails when the layering the build relies on is broken:
# - every quoted include names a file from the repository root ("Platform/Display/Device.h"),
#   so an include says which target it needs;
# - the libraries of Base/ and Formats/ use the C++ standard library alone: quoted includes
#   from Base/ (and Formats/ for Formats), angle includes of standard headers only (the safe
#   file writer in Base/ also includes the system headers it calls). Their tests/ and fuzz/
#   folders are programs of their own and may include the test helpers.

cmake_minimum_required(VERSION 3.25)

set(folders Base Formats Platform testing HeightMap LightMap TextureMap Compiler Archiver Level
            Game assets bench cmake)
set(failures "")

# Besides the standard library: the operating-system headers the program directory's lookup
# needs on Windows and macOS (each behind its platform's #if) and the compiler's SSE2
# intrinsics the light map reader uses. No Platform, Qt, SDL or GL header is among them.
set(allowed_headers "windows.h" "mach-o/dyld.h" "emmintrin.h")
# The safe file writer alone creates files exclusively, flushes them to the disk and renames
# them into place, which the standard library cannot; each platform's calls sit behind its #if.
set(writer_source "Base/SafeFileWriter.cpp")
set(writer_headers "fcntl.h" "unistd.h" "sys/stat.h" "io.h" "share.h")

foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    set(bottom "")
    if(source MATCHES "^(Base|Formats)/" AND NOT source MATCHES "^[^/]+/(tests|fuzz)/")
      string(REGEX REPLACE "/.*" "" bottom "${source}")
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
        endif()
      elseif(bottom AND line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        set(name "${CMAKE_MATCH_1}")
        # Standard library headers have lower-case names without an extension or a folder.
        if(source STREQUAL writer_source AND name IN_LIST writer_headers)
          continue()
        endif()
        if(NOT name MATCHES "^[a-z_]+$" AND NOT name IN_LIST allowed_headers)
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
