# What a desktop needs beside the two programs (installed by app/ and cli/ into games/, as Debian's
# games are): the menu entries, the icons in the hicolor theme, the AppStream metainfo, the manual
# pages, the sample teams, the licence and the changelog; and the Debian package built from all of
# it with `cpack -G DEB` in a build tree.
if(NOT KORVANNE_SCREENS OR WIN32)
  return()  # no game to put on a Linux desktop
endif()

include(GNUInstallDirs)
set(KORVANNE_RELEASE_DATE 2026-12-20)  # of this version, for the manual pages and the metainfo
set(generated ${PROJECT_BINARY_DIR}/package)
set(desktop ${PROJECT_SOURCE_DIR}/assets/desktop)

# Two menu entries: the game's title, and the pennant race's season window (`korvanne --pennant`).
# Each is a program of its own in the menus, which a desktop action inside the first would not be;
# both belong to the one AppStream component, which launches either. They start the game by its
# full path, whatever the session's PATH holds (systemd's default leaves /usr/games out). The path
# is known only when installing: the package installs under /usr, `cmake --install` under its own
# prefix.
foreach(menu_entry korvanne korvanne-pennant)
  install(CODE "
    file(READ \"${desktop}/${menu_entry}.desktop.in\" text)
    string(REPLACE \"@KORVANNE_GAMES_DIR@\" \"\${CMAKE_INSTALL_PREFIX}/games\" text \"\${text}\")
    file(WRITE \"${generated}/${menu_entry}.desktop\" \"\${text}\")")
  install(FILES ${generated}/${menu_entry}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endforeach()
foreach(size 16 22 32 48 64 128 256)
  install(FILES ${desktop}/icons/korvanne-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME korvanne.png)
endforeach()
install(FILES ${desktop}/icons/korvanne.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The team and season files' types (shared-mime-info, whose trigger rebuilds the database), and
# their icons; the menu entries open both.
install(FILES ${desktop}/korvanne-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME korvanne.xml)
install(FILES ${desktop}/icons/application-x-korvanne-team.svg
              ${desktop}/icons/application-x-korvanne-season.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
configure_file(${desktop}/korvanne.metainfo.xml.in ${generated}/org.korvanne.korvanne.metainfo.xml
               @ONLY)
install(FILES ${generated}/org.korvanne.korvanne.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/teams/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/korvanne/teams FILES_MATCHING PATTERN "*.tdt")
install(FILES ${PROJECT_SOURCE_DIR}/docs/team-file.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The copyright file in Debian's machine-readable form, its licence text taken from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" licence "${licence}")  # title and copyright line
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " KORVANNE_LICENSE_BODY " ${licence}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${generated}/copyright @ONLY)
install(FILES ${generated}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual pages (section 6, games) and the changelog, compressed as Debian keeps them.
set(compressed)
foreach(page korvanne korvanne-sim)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${page}.6.in ${generated}/${page}.6 @ONLY)
  list(APPEND compressed ${page}.6)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${generated}/changelog COPYONLY)
list(APPEND compressed changelog)
foreach(file ${compressed})
  add_custom_command(OUTPUT ${generated}/${file}.gz
                     COMMAND gzip -9 -n -c ${file} > ${file}.gz
                     DEPENDS ${generated}/${file} WORKING_DIRECTORY ${generated} VERBATIM)
  list(APPEND compressed_files ${generated}/${file}.gz)
endforeach()
add_custom_target(korvanne_package_docs ALL DEPENDS ${compressed_files})
install(FILES ${generated}/korvanne.6.gz ${generated}/korvanne-sim.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A stripped install (the package's) drops the compilers' notes as well as the symbols.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program korvanne korvanne-sim)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

set(CPACK_PACKAGE_NAME korvanne)
set(CPACK_PACKAGE_VENDOR "Korvanne Works")
set(CPACK_PACKAGE_CONTACT "Korvanne Works <korvanne@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "baseball game in Japanese that you watch rather than play")
set(CPACK_PACKAGE_DESCRIPTION
    "Build teams of ten from a roster of 110 fictional players under a cost cap,\n\
save them as team files, and watch nine innings on a scoreboard, one plate\n\
appearance per press of Next.\n\
Includes korvanne-sim, a headless simulator of the same matches.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the programs themselves (dpkg-shlibdeps). What they load by name at run
# time has to be listed: Qt's X11 and Wayland platform plugins, Qt's Japanese texts and the
# Japanese fonts. The Wayland plugin is a dependency, not a recommendation: on a Wayland session
# without XWayland (GNOME's default on Debian 12 may run so) the game cannot open a window without
# it, and an install without recommends would leave it out.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-wayland, qt6-translations-l10n, fonts-ipafont-gothic")
include(CPack)
