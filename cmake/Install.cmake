# What `cmake --install` puts where, and the Debian package made of it.
include(GNUInstallDirs)

install(TARGETS kadry RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kadry-draw-map RUNTIME DESTINATION ${KADRY_HELPERS_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/kadry.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/kadry.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${PROJECT_SOURCE_DIR}/dist/kadry.6 ${PROJECT_BINARY_DIR}/kadry.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kadry.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kadry)
set(CPACK_PACKAGE_VENDOR "Kadry developers")
set(CPACK_PACKAGE_CONTACT "Kadry developers <kadry@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player for branching picture-and-text games")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Plays branching picture-and-text games made for the Windows player of the same kind,\n"
    " from their folders of JPEG pictures, MP3 sounds and Windows-1251 text files.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries come from what the program links; the fonts it draws with
# are no library: Liberation for the default face, Arial, Times New Roman
# and Courier New, Wine's Tahoma, DejaVu for Verdana, Comic Sans MS and every
# face the system lacks (platform/controls/font_aliases.cpp).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2, fonts-wine")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "zenity")
include(CPack)
