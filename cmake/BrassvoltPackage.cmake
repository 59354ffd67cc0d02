# The Debian package of the installed tree (`make package`: cpack -G DEB in the release
# build), brassvolt_<version>_<arch>.deb, installing under /usr. Its run-time dependencies
# are the shared libraries the programs link, as dpkg-shlibdeps finds them, and the
# packages the programs load or read without linking them.
include(GNUInstallDirs)

# Debian keeps a package's copyright and changelog (compressed, no time inside) in its doc
# folder; an installation by `make install` gets them too.
set(changelog "${CMAKE_BINARY_DIR}/debian/changelog.gz")
add_custom_command(
  OUTPUT "${changelog}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/debian"
  COMMAND gzip -9nc "${CMAKE_SOURCE_DIR}/cmake/debian/changelog" > "${changelog}"
  DEPENDS "${CMAKE_SOURCE_DIR}/cmake/debian/changelog"
  COMMENT "Compressing the package's changelog")
add_custom_target(package_changelog ALL DEPENDS "${changelog}")
install(FILES cmake/debian/copyright "${changelog}" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brassvolt)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Brassvolt developers")
set(CPACK_PACKAGE_CONTACT "The Brassvolt developers <brassvolt@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian keeps a game's programs in /usr/games, lintian holds a games package to
# that, and the programs here go to bin/ with the tools.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Loaded, not linked: Mesa's drivers (the software rasteriser included), Qt's X11 platform
# plugin, the face fontconfig gives for "Verdana"; the other picture formats the tools open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen 3D tile-terrain game and its level tools")
# CPack adds the summary line and indents the rest as a control file wants it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Brassvolt is a small 3D game played over terrain of 200 by 200 tiles,
drawn with OpenGL, with a set-up dialog for the display and a menu over a
rotating tunnel. Four demo levels come with it.

The package also holds the tools the levels are made with: contourist
(height maps from pictures), glowsmith (light maps), tilewright (texture
maps), meshpress (models), archiver (level archives) and brassvolt-level,
which runs them all on a level folder.")
include(CPack)
