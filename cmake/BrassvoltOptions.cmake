# Compiler settings shared by every target of the project.

# Results are defined step by step in single or double precision: a fused multiply-add
# would change them, and fast-math would change them more.
add_compile_options(-ffp-contract=off -fno-fast-math)

# Our own warnings policy, applied per target so that system headers stay quiet.
add_library(brassvolt_warnings INTERFACE)
target_compile_options(brassvolt_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(BRASSVOLT_WERROR)
  target_compile_options(brassvolt_warnings INTERFACE -Werror)
endif()

# Debian's hardening, as dpkg-buildflags gives it: a stack protector, the checked variants of
# the C library's string and memory calls, and the relocations made read-only after start-up
# (full RELRO). _FORTIFY_SOURCE works only in optimised code (glibc warns otherwise).
if(BRASSVOLT_HARDEN)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
                      $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

if(BRASSVOLT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Every executable lands in the program directory.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(BRASSVOLT_PROGRAM_DIR "${CMAKE_BINARY_DIR}/bin")
# A tool's window kept in a module of its own (Platform/ToolUi/WindowModule.h) is looked for
# in this folder relative to the executable's, the same in the build tree and installed.
include(GNUInstallDirs)
# Not directly in a folder of lib/: a package's shared objects there are taken for libraries
# of the system's, and its scripts run ldconfig for them.
set(BRASSVOLT_WINDOW_MODULE_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/brassvolt/modules")
file(RELATIVE_PATH BRASSVOLT_WINDOW_MODULE_DIR "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBDIR}/brassvolt/modules")
set(BRASSVOLT_WINDOW_MODULE_OUTPUT_DIR "${BRASSVOLT_PROGRAM_DIR}/${BRASSVOLT_WINDOW_MODULE_DIR}")

# Qt's moc, uic and rcc run on demand for the targets that link Qt.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
