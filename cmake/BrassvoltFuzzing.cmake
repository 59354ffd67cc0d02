# brassvolt_add_fuzz_target(NAME <name> SOURCES <files...> LIBRARIES <targets...>)
#
# A fuzz target is a source file defining LLVMFuzzerTestOneInput. In the `fuzz` preset
# (clang) it is linked with libFuzzer for `make fuzz`; in every other build it is linked
# with a small driver that replays each file of its seed corpus, and that replay is a CTest
# test, so `make test` runs every target over its seeds under the sanitizers.
#
# Seed corpora are written by scripts/make-seed-corpora into <build>/fuzz-corpus/<name>/.

# The targets exist in the builds that run them: the fuzz build, and the test builds that
# replay their seeds. The programs' own build (`make build`) has none.
if(NOT BRASSVOLT_FUZZ AND NOT BRASSVOLT_TESTS)
  function(brassvolt_add_fuzz_target)
  endfunction()
  return()
endif()

set(BRASSVOLT_FUZZ_CORPUS_DIR "${CMAKE_BINARY_DIR}/fuzz-corpus")
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_custom_command(
  OUTPUT "${BRASSVOLT_FUZZ_CORPUS_DIR}/.stamp"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/scripts/make-seed-corpora"
          "${BRASSVOLT_FUZZ_CORPUS_DIR}"
  COMMAND ${CMAKE_COMMAND} -E touch "${BRASSVOLT_FUZZ_CORPUS_DIR}/.stamp"
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/make-seed-corpora"
  COMMENT "Writing the fuzz seed corpora")
add_custom_target(fuzz_seed_corpora ALL DEPENDS "${BRASSVOLT_FUZZ_CORPUS_DIR}/.stamp")
# Builds every fuzz target (make fuzz builds just this).
add_custom_target(fuzz_targets)

if(BRASSVOLT_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(NOT BRASSVOLT_FUZZ)
  add_library(fuzz_replay_main STATIC "${CMAKE_SOURCE_DIR}/cmake/FuzzReplayMain.cpp")
endif()

function(brassvolt_add_fuzz_target)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBRARIES} brassvolt_warnings)
  set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  add_dependencies(${F_NAME} fuzz_seed_corpora)
  add_dependencies(fuzz_targets ${F_NAME})
  if(BRASSVOLT_FUZZ)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${F_NAME} PRIVATE fuzz_replay_main)
    if(BRASSVOLT_TESTS)
      add_test(NAME fuzz_seeds.${F_NAME}
               COMMAND ${F_NAME} "${BRASSVOLT_FUZZ_CORPUS_DIR}/${F_NAME}")
      set_tests_properties(fuzz_seeds.${F_NAME} PROPERTIES
                           ENVIRONMENT "${BRASSVOLT_SANITIZER_ENV}" TIMEOUT 600)
    endif()
  endif()
endfunction()
