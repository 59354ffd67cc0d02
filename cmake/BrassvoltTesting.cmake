# brassvolt_add_test(NAME <name> SOURCES <files...> LIBRARIES <targets...> [QT_MAIN]
#                    [ENV <NAME=value...>])
#
# QT_MAIN runs the tests inside a QApplication (Qt's offscreen platform) instead of the plain
# GoogleTest main. ENV sets further variables for the tests, or overrides those below.
#
# One GoogleTest executable per module. Each test case becomes its own CTest test, run with
# the sanitizer settings of the build, widgets on Qt's offscreen platform and SDL without a
# display.
find_package(GTest REQUIRED)
include(GoogleTest)

# intercept_tls_get_addr=0: the leak checker follows the dynamic TLS of loaded libraries through
# its __tls_get_addr hook, and its tracer crashes ("Tracer caught signal 11", in
# ScanRangeForPointers) on such a block of a GL worker thread being torn down as a display
# closes. The project's own thread-locals are static TLS, which is still scanned.
set(BRASSVOLT_SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0"
  "QT_QPA_PLATFORM=offscreen"
  "SDL_VIDEODRIVER=offscreen"
  # Sound on SDL's silent driver, so the tests run the mixer without a sound card; the
  # sound tests choose the disk driver themselves.
  "SDL_AUDIODRIVER=dummy"
  "LIBGL_ALWAYS_SOFTWARE=1"
)

# In a sanitizer build the programs the tests start log their reports into one folder; the
# fixture empties it before the first test and checks it after the last, whatever runs in
# parallel, and even when only some tests are picked with -R.
set(BRASSVOLT_CHILD_SANITIZER_LOGS "${CMAKE_BINARY_DIR}/child-sanitizer-logs")
set(BRASSVOLT_TEST_FIXTURES "")
if(BRASSVOLT_SANITIZE AND BRASSVOLT_TESTS)
  add_test(NAME child_sanitizer_logs.clear
           COMMAND ${CMAKE_COMMAND} -E rm -rf "${BRASSVOLT_CHILD_SANITIZER_LOGS}")
  add_test(NAME child_sanitizer_logs.check
           COMMAND ${CMAKE_COMMAND} -DLOGS=${BRASSVOLT_CHILD_SANITIZER_LOGS}
                   -P "${CMAKE_CURRENT_LIST_DIR}/CheckSanitizerLogs.cmake")
  set_tests_properties(child_sanitizer_logs.clear PROPERTIES FIXTURES_SETUP child_sanitizer_logs)
  set_tests_properties(child_sanitizer_logs.check PROPERTIES FIXTURES_CLEANUP child_sanitizer_logs)
  set(BRASSVOLT_TEST_FIXTURES FIXTURES_REQUIRED child_sanitizer_logs)
endif()

function(brassvolt_add_test)
  cmake_parse_arguments(T "QT_MAIN" "NAME" "SOURCES;LIBRARIES;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_QT_MAIN)
    set(test_main qt_test_main)
  else()
    set(test_main GTest::gtest_main)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBRARIES} GTest::gtest ${test_main}
                        brassvolt_warnings)
  if(BRASSVOLT_SANITIZE)
    target_sources(${T_NAME} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/ChildSanitizerLogs.cpp")
    target_compile_definitions(${T_NAME} PRIVATE
      BRASSVOLT_CHILD_SANITIZER_LOGS="${BRASSVOLT_CHILD_SANITIZER_LOGS}")
  endif()
  # Test binaries stay out of the program directory.
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                        "${CMAKE_BINARY_DIR}/tests")
  target_compile_definitions(${T_NAME} PRIVATE
    BRASSVOLT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BRASSVOLT_PROGRAM_DIR="${BRASSVOLT_PROGRAM_DIR}")
  # The variables are set by running each test through `cmake -E env`: handed to
  # gtest_discover_tests as an ENVIRONMENT list they would be read as further property
  # names, and only the first variable would reach the test.
  set(test_env ${BRASSVOLT_SANITIZER_ENV} ${T_ENV})  # later settings win
  set_target_properties(${T_NAME} PROPERTIES
    CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${test_env}")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600 ${BRASSVOLT_TEST_FIXTURES})
endfunction()
