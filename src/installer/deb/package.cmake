# The client as a Debian package, for shops that install from packages:
# `cpack -G DEB` in the build folder gives tavelmir_<version>_<arch>.deb.
include(GNUInstallDirs)
install(TARGETS tavelmir RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tavelmir.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavelmir)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tavelmir, suivi de navigabilité et gestion d'atelier (poste client)")
set(CPACK_PACKAGE_CONTACT "Tavelmir <tavelmir@localhost>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Libraries found from the binary; the database driver is a plugin, loaded
# by name, so it is named here. A single workstation runs the embedded engine.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# qt6-translations-l10n: the standard buttons and dialogs in French
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-ibase, libfbclient2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "firebird3.0-server-core, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
