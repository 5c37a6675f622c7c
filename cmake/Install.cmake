# What `cmake --install` puts where, and the Debian package made of it.
# The package is built to pass lintian (tests/package/package_test.sh runs
# it): no error, and every warning it still gives is named and explained
# under "What lintian still says" below.
include(GNUInstallDirs)

set(KADRY_MAINTAINER "Kadry maintainers <maintainers@kadry.games>")
# The day this version came out, 2026-12-19 00:00 UTC in seconds since 1970;
# set anew with the version in project(). The changelog, the manual page and
# the metainfo are dated with it, in the form each wants: string(TIMESTAMP)
# formats the time in SOURCE_DATE_EPOCH when that is set, the one way CMake
# has to format a given day, so the caller's value is put back after.
set(KADRY_RELEASE_EPOCH 1797638400)
set(callersEpoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${KADRY_RELEASE_EPOCH})
string(TIMESTAMP KADRY_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP KADRY_RELEASE_MONTH "%B %Y" UTC)
string(TIMESTAMP KADRY_RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(callersEpoch STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  set(ENV{SOURCE_DATE_EPOCH} "${callersEpoch}")
endif()
unset(callersEpoch)

# Debian wants manual pages and changelogs compressed with gzip -9, and -n
# keeps the file's name and time out, so that the same sources make the
# same package.
find_program(KADRY_GZIP gzip REQUIRED)
function(kadry_gzip source target)
  execute_process(COMMAND ${KADRY_GZIP} -9n -c ${source} OUTPUT_FILE ${target} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${source}: ${failed}")
  endif()
endfunction()

# Folders 0755 whatever the umask of who builds: lintian wants no other.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian's games go in /usr/games, a package of section games with its
# program in /usr/bin is an error to lintian; the folder is set in
# app/CMakeLists.txt, which tells the player where its helpers lie from it.
install(TARGETS kadry RUNTIME DESTINATION ${KADRY_INSTALL_GAMESDIR})
install(TARGETS kadry-draw-map RUNTIME DESTINATION ${KADRY_HELPERS_DIR})
# The desktop entry is named by the AppStream id, which the metainfo's
# launchable names; the icon keeps the plain name the entry asks for.
install(FILES ${PROJECT_SOURCE_DIR}/dist/org.kadry.Kadry.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/kadry.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${PROJECT_SOURCE_DIR}/dist/org.kadry.Kadry.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/org.kadry.Kadry.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/org.kadry.Kadry.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${PROJECT_SOURCE_DIR}/dist/kadry.6 ${PROJECT_BINARY_DIR}/kadry.6 @ONLY)
kadry_gzip(${PROJECT_BINARY_DIR}/kadry.6 ${PROJECT_BINARY_DIR}/kadry.6.gz)
install(FILES ${PROJECT_BINARY_DIR}/kadry.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The package is made here from the project's own sources, with no Debian
# revision: a native package to Debian, whose one changelog is changelog.gz
# (a changelog.Debian.gz is for a package of someone else's sources).
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
kadry_gzip(${PROJECT_BINARY_DIR}/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kadry)
set(CPACK_PACKAGE_VENDOR "Kadry developers")
set(CPACK_PACKAGE_CONTACT "${KADRY_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KADRY_MAINTAINER}")
# The summary is the first line of the package's description, the text
# below (one string, its lines at most 80 characters, a blank line between
# paragraphs) the extended description; CPack puts the space before each
# line and a "." for the blank one.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player for branching picture-and-text games")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Kadry plays branching picture-and-text games made for the Windows player
of the same kind, straight from their folders of JPEG pictures, MP3 sounds
and Windows-1251 text files, unchanged.

It also checks a game for faults, renders its frames to pictures, draws
the map of its story and plays it through on its own, telling every error
a player would meet and every frame never reached.]=])
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Stripped in the package (a Release build has no debug information to
# begin with, but the symbol table stays); `cmake --install` leaves them be.
set(CPACK_STRIP_FILES ON)
# The control files 0644 and the scripts 0755, owned by root, as dpkg-deb
# makes them, whatever the umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from what the program links; the fonts it draws with
# are no library: Liberation for the default face, Arial, Times New Roman
# and Courier New, Wine's Tahoma, DejaVu for Verdana, Comic Sans MS and every
# face the system lacks (platform/fonts/font_aliases.cpp).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2, fonts-wine")

# What lintian still says (Debian 12, lintian 2.116): no error and no
# warning. A warning that comes up must be named and explained here, or the
# package test fails. With --info it tells only these:
# - hardening-no-bindnow, hardening-no-fortify-functions: the project's own
#   compile and link flags (CMakeLists.txt) have no -Wl,-z,now and no
#   -D_FORTIFY_SOURCE, which Debian's own builds add through dpkg-buildflags;
# - binary-has-unneeded-section .comment: CPack strips with plain `strip`,
#   which leaves the compiler's version note;
# - spelling-error-in-binary befor: no word of the sources; the compiler
#   builds a message ("...the music of the frame before plays on") from
#   pieces held in the code, and one piece ends in "befor".
# A cpack-made package has no maintainer scripts and no empty folder, its
# md5sums are made by CPack, and the map drawer, not in PATH, needs no
# manual page.
include(CPack)
