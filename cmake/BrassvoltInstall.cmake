# What `cmake --install` (and the Debian package) puts where, after the GNU layout: the seven
# programs in bin/, the demo content the build laid out in the program directory in
# share/brassvolt/, the desktop's files in their standard places. Tests, benchmarks, fuzz
# targets and build tools are never installed.
include(GNUInstallDirs)

set(BRASSVOLT_PROGRAMS brassvolt brassvolt-level contourist glowsmith tilewright meshpress archiver)
install(TARGETS ${BRASSVOLT_PROGRAMS} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

set(BRASSVOLT_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/brassvolt")
install(DIRECTORY "${BRASSVOLT_PROGRAM_DIR}/levels" "${BRASSVOLT_PROGRAM_DIR}/textures"
        DESTINATION "${BRASSVOLT_INSTALL_DATADIR}")
# Music and sound effects, when the build made them.
foreach(sub music sounds)
  install(DIRECTORY "${BRASSVOLT_PROGRAM_DIR}/${sub}" DESTINATION "${BRASSVOLT_INSTALL_DATADIR}"
          OPTIONAL)
endforeach()
