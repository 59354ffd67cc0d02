# Every library and build tool looked up once, before any module, so that a missing one
# fails the configure with the Debian package that brings it, all of them in one message,
# instead of a find module's own text deep inside a module. The modules still look their
# libraries up themselves; here nothing is required, only checked.
include(FindPackageMessage)
find_package(PkgConfig QUIET)

set(brassvolt_missing "")
macro(brassvolt_expect found debian_package)
  if(NOT ${found})
    list(APPEND brassvolt_missing "${debian_package}")
  endif()
endmacro()

# What building the programs needs (scripts/install-deps --for build).
brassvolt_expect(PKG_CONFIG_FOUND pkg-config)
find_package(Qt6 QUIET COMPONENTS Core Gui Widgets Test)
brassvolt_expect(Qt6_FOUND qt6-base-dev)
find_package(SDL2 QUIET)
brassvolt_expect(SDL2_FOUND libsdl2-dev)
find_package(assimp 5.2...<5.3 QUIET)
brassvolt_expect(assimp_FOUND libassimp-dev)
find_package(ZLIB QUIET)
brassvolt_expect(ZLIB_FOUND zlib1g-dev)
find_package(nlohmann_json QUIET)
brassvolt_expect(nlohmann_json_FOUND nlohmann-json3-dev)
find_package(X11 QUIET)
brassvolt_expect(X11_FOUND libx11-dev)
if(PKG_CONFIG_FOUND)
  # Prefixes of their own: the modules' pkg_check_modules calls make the imported targets.
  foreach(pair "libzip|libzip-dev" "epoxy|libepoxy-dev" "SDL2_ttf|libsdl2-ttf-dev"
               "fontconfig|libfontconfig-dev" "gl|libgl-dev" "egl|libegl-dev")
    string(REPLACE "|" ";" fields "${pair}")
    list(GET fields 0 module)
    list(GET fields 1 debian_package)
    pkg_check_modules(BRASSVOLT_CHECK_${module} QUIET ${module})
    brassvolt_expect(BRASSVOLT_CHECK_${module}_FOUND ${debian_package})
  endforeach()
endif()
find_program(BRASSVOLT_HELP2MAN help2man)
brassvolt_expect(BRASSVOLT_HELP2MAN help2man)

# What the tests and benchmarks need besides (scripts/install-deps --for test, --for bench).
if(BRASSVOLT_TESTS)
  find_package(GTest QUIET)
  brassvolt_expect(GTest_FOUND "googletest libgtest-dev libgmock-dev")
  find_package(Python3 QUIET COMPONENTS Interpreter)
  brassvolt_expect(Python3_FOUND python3)
endif()
if(BRASSVOLT_BENCH)
  find_package(benchmark QUIET)
  brassvolt_expect(benchmark_FOUND libbenchmark-dev)
  brassvolt_expect(X11_Xtst_FOUND libxtst-dev)
endif()
if(BRASSVOLT_FUZZ)
  find_package(Python3 QUIET COMPONENTS Interpreter)
  brassvolt_expect(Python3_FOUND python3)
endif()

if(brassvolt_missing)
  list(REMOVE_DUPLICATES brassvolt_missing)
  string(REPLACE ";" " " brassvolt_missing "${brassvolt_missing}")
  message(FATAL_ERROR "Missing build dependencies. Install the Debian packages:\n"
                      "  sudo apt-get install ${brassvolt_missing}\n"
                      "(or run scripts/install-deps, which installs what each make target needs)")
endif()
