# Installation and the Debian package. Included last from the top-level
# CMakeLists.txt so that every program target already exists: the main
# window and the command-line tools are installed only when they are built.
include(GNUInstallDirs)

set(installed_programs)
foreach(program IN ITEMS canasta-tovel tovel-play tovel-read tovel-think)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND installed_programs ${program})
  endif()
endforeach()
# Which programs this configuration installs, one per line, for
# scripts/test.d/package: it builds exactly these and expects them in bin/.
list(JOIN installed_programs "\n" installed_lines)
file(WRITE ${CMAKE_BINARY_DIR}/installed-programs.txt "${installed_lines}\n")

# The guide in both forms: the Markdown the Qt window renders and the HTML
# pages made from it (docs/CMakeLists.txt), with the pictures both show.
set(tovel_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/canasta-tovel)
install(FILES
  ${CMAKE_CURRENT_SOURCE_DIR}/docs/user-guide.md
  ${CMAKE_CURRENT_SOURCE_DIR}/docs/settings.md
  ${TOVEL_HTML_DOCS_DIR}/user-guide.html
  ${TOVEL_HTML_DOCS_DIR}/settings.html
  DESTINATION ${tovel_doc_dir})
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/docs/images/ DESTINATION ${tovel_doc_dir}/images
  FILES_MATCHING PATTERN "*.png")

# The default start-up sound (tools/chime). Windows keeps it beside the
# program, where the settings' relative "Tollivant.wav" points; Linux in the
# program's data folder, where the program also looks (settings/sound_file.h).
if(WIN32)
  install(FILES ${TOVEL_SOUND_FILE} DESTINATION ${CMAKE_INSTALL_BINDIR})
else()
  install(FILES ${TOVEL_SOUND_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/canasta-tovel)
endif()

# The desktop entry names the main window's program; without it there is
# nothing for a menu to start. Linux desktops only: on Windows the
# installer makes the Start menu entry.
if(TARGET canasta-tovel AND NOT WIN32)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/canasta-tovel.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/res/skin/128_app_icon_${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME canasta-tovel.png)
  endforeach()
endif()

# The licence: at the top of the Windows folder, where a person unpacking
# the zip sees it, and with the documentation elsewhere.
if(WIN32)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
else()
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE DESTINATION ${tovel_doc_dir})
endif()

# Windows ships a portable zip and an installer, made by a target of our
# own; Linux a Debian package, made by CPack.
if(WIN32)
  include(cmake/WindowsPackage.cmake)
  return()
endif()

set(CPACK_PACKAGE_NAME canasta-tovel)
set(CPACK_PACKAGE_VENDOR "Canasta Tovel developers")
set(CPACK_PACKAGE_CONTACT "Canasta Tovel developers <canasta-tovel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Desktop assistant that plays Canasta in a web game by reading the screen")
set(CPACK_PACKAGE_DESCRIPTION
  "Canasta Tovel watches a web Canasta game shown in Chromium under X11, reads\
 the table from the screen's pixels, decides each move with its own engine and\
 plays it with synthesized mouse input, or shows it as a hint.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY canasta-tovel)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
