# What a desktop needs beside the two programs (installed by app/ and cli/): the menu entry, the
# icon in the hicolor theme and the sample teams; and the Debian package built from all of it with
# `cpack -G DEB` in a build tree.
if(NOT KORVANNE_SCREENS)
  return()  # no game to put on a desktop
endif()

include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/korvanne.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/icons/korvanne-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME korvanne.png)
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/teams/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/korvanne/teams FILES_MATCHING PATTERN "*.tdt")
install(FILES ${PROJECT_SOURCE_DIR}/docs/team-file.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME korvanne)
set(CPACK_PACKAGE_VENDOR "Korvanne Works")
set(CPACK_PACKAGE_CONTACT "Korvanne Works <korvanne@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "baseball game in Japanese that you watch rather than play")
set(CPACK_PACKAGE_DESCRIPTION
    "Build teams of ten from a roster of 110 fictional players under a cost cap, save them as\n\
team files, and watch nine innings on a scoreboard, one plate appearance per press of Next.\n\
Includes korvanne-sim, a headless simulator of the same matches.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the programs themselves (dpkg-shlibdeps). What they load by name at run
# time has to be listed: Qt's X11 platform plugin, Qt's Japanese texts and the Japanese fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
