# The two Windows downloads, made by the `package` target
# (cmake --build --preset windows --target package) in the build folder:
#   canasta-tovel-<version>-win64.zip        unpack anywhere and run; the
#                                            settings file is made beside the
#                                            program on the first OK
#   canasta-tovel-<version>-win64-setup.exe  a per-user installer (NSIS)
# Both carry what `cmake --install` lays out (bin\, share\doc\canasta-tovel\,
# LICENSE.txt), stripped. Included from cmake/Packaging.cmake, which has
# defined the install rules and `installed_programs`.
find_program(TOVEL_MAKENSIS makensis)
if(NOT TOVEL_MAKENSIS)
  message(FATAL_ERROR "makensis not found (Debian package nsis; bash scripts/setup installs it)")
endif()
find_program(TOVEL_FFMPEG ffmpeg)
if(NOT TOVEL_FFMPEG)
  message(FATAL_ERROR "ffmpeg not found (Debian package ffmpeg; bash scripts/setup installs it)")
endif()

set(package_name ${TOVEL_WINDOWS_PACKAGE_NAME})
set(package_dir ${CMAKE_BINARY_DIR}/package)
set(stage ${package_dir}/${package_name})
set(zip ${CMAKE_BINARY_DIR}/${package_name}.zip)
set(TOVEL_SETUP_EXE ${CMAKE_BINARY_DIR}/${package_name}-setup.exe)
# The installer's and uninstaller's icon is the window's own (src/win32app).
set(TOVEL_ICON ${TOVEL_SKIN_DIR}/app.ico)
set(TOVEL_WIZARD_BMP ${package_dir}/wizard.bmp)
set(TOVEL_INSTALL_NSH ${package_dir}/install-files.nsh)
set(TOVEL_UNINSTALL_NSH ${package_dir}/uninstall-files.nsh)
set(TOVEL_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
set(TOVEL_MARKER_SOURCE ${PROJECT_SOURCE_DIR}/packaging/windows/installed-by-setup.txt)
# Windows wants four numbers in a version resource.
set(TOVEL_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
if(PROJECT_VERSION_PATCH)
  set(TOVEL_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
endif()

# The marker's name is the one the programs look for.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/settings/program_paths.h marker_line REGEX "kInstalledMarkerName\\[\\] = ")
string(REGEX REPLACE ".*= \"([^\"]+)\".*" "\\1" TOVEL_INSTALLED_MARKER "${marker_line}")
if(NOT TOVEL_INSTALLED_MARKER MATCHES "^[A-Za-z0-9._-]+$")
  message(FATAL_ERROR "kInstalledMarkerName not found in src/settings/program_paths.h")
endif()

# Only a build with the window has a program for the Start menu to start.
if(TARGET canasta-tovel)
  set(TOVEL_NSIS_WINDOW_DEFINE "!define WINDOW_PROGRAM \"${TOVEL_PROGRAM_DIR}\\canasta-tovel.exe\"")
else()
  set(TOVEL_NSIS_WINDOW_DEFINE "; This build has no canasta-tovel.exe: no Start menu entry.")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi.in ${package_dir}/installer.nsi @ONLY)

# The picture beside the installer's last page: the 128-pixel icon on the
# dark blue of the window's frame, in the 164 x 314 the page has room for.
set(wizard_icon ${PROJECT_SOURCE_DIR}/res/skin/128_app_icon_128.png)
add_custom_command(OUTPUT ${TOVEL_WIZARD_BMP}
  COMMAND ${TOVEL_FFMPEG} -v error -y -f lavfi -i color=c=0x0b1a24:s=164x314 -i ${wizard_icon}
    -filter_complex [0][1]overlay=18:60,format=bgr24 -frames:v 1 ${TOVEL_WIZARD_BMP}
  DEPENDS ${wizard_icon}
  COMMENT "Making the installer's picture"
  VERBATIM)
add_custom_target(tovel_installer_picture DEPENDS ${TOVEL_WIZARD_BMP})

# CMake keeps the name `package` for CPack while a CPackConfig.cmake lies in
# the build folder, as one does from before this target replaced CPack here.
file(REMOVE ${CMAKE_BINARY_DIR}/CPackConfig.cmake ${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake)

# Staged afresh each time, so that nothing left from an earlier build is
# shipped; the zip holds the staged folder itself, so it unpacks into one.
add_custom_target(package
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${zip} ${TOVEL_SETUP_EXE}
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${stage} --strip
  COMMAND ${CMAKE_COMMAND} -E chdir ${package_dir} ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${package_name}
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage} -DINSTALL_NSH=${TOVEL_INSTALL_NSH} -DUNINSTALL_NSH=${TOVEL_UNINSTALL_NSH}
    -P ${PROJECT_SOURCE_DIR}/cmake/NsisFileLists.cmake
  COMMAND ${TOVEL_MAKENSIS} -V2 ${package_dir}/installer.nsi
  BYPRODUCTS ${zip} ${TOVEL_SETUP_EXE}
  COMMENT "Making ${package_name}.zip and ${package_name}-setup.exe"
  VERBATIM)
add_dependencies(package ${installed_programs} tovel_sound tovel_html_guide tovel_installer_picture tovel_win32_skin)
