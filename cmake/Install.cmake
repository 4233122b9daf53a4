# Installing the game the way a desktop expects it, and the Debian package built from the same rules:
#   bin/orbalune, bin/orbalune-save            the game and its save-slot tool
#   share/orbalune/                            shaders, texts and settings (found by the game beside its bin/)
#   share/applications/<id>.desktop            the desktop entry, with the Chinese names
#   share/icons/hicolor/<n>x<n>/apps/<id>.png  the icon, painted by the game's own code at every size
#   share/metainfo/<id>.metainfo.xml           AppStream metadata with the release and a screenshot
#   share/man/man6/orbalune.6, orbalune-save.6 the manual pages
include(GNUInstallDirs)

set(ORBALUNE_APP_ID "io.github.orbalune.Orbalune" CACHE STRING "Reverse-DNS application id (desktop entry, icon, metadata)")
set(ORBALUNE_HOMEPAGE "https://orbalune.github.io" CACHE STRING "Home page named in the metadata")
set(ORBALUNE_SCREENSHOT_URL "${ORBALUNE_HOMEPAGE}/screenshots/title-${PROJECT_VERSION}.png" CACHE STRING
    "Where the published copy of the installed screenshot (share/orbalune/screenshots/title.png) lives")
set(ORBALUNE_DEVELOPER_ID "io.github.orbalune" CACHE STRING "Developer id named in the metadata")
set(ORBALUNE_RELEASE_DATE "2026-12-30" CACHE STRING "Date of this release (metadata and manual pages)")
if(ORBALUNE_SANITIZE OR ORBALUNE_FUZZ)
  set(screenshot_default OFF)
else()
  set(screenshot_default ON)
endif()
option(ORBALUNE_SCREENSHOT "Take the metadata's screenshot with the game itself while building (needs OpenGL through EGL)"
       ${screenshot_default})

set(dist ${PROJECT_SOURCE_DIR}/dist)
set(staged ${PROJECT_BINARY_DIR}/dist)
configure_file(${dist}/orbalune.desktop.in ${staged}/${ORBALUNE_APP_ID}.desktop @ONLY)
configure_file(${dist}/orbalune.metainfo.xml.in ${staged}/${ORBALUNE_APP_ID}.metainfo.xml @ONLY)
configure_file(${dist}/orbalune.6.in ${staged}/orbalune.6 @ONLY)
configure_file(${dist}/orbalune-save.6.in ${staged}/orbalune-save.6 @ONLY)

# The icon at the hicolor theme's sizes, each painted for its size.
set(icon_sizes 16 22 24 32 48 64 128 256 512)
set(icon_files)
foreach(size IN LISTS icon_sizes)
  list(APPEND icon_files ${staged}/icons/hicolor/${size}x${size}/apps/${ORBALUNE_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
                   COMMAND orbalune-icon --out ${staged}/icons/hicolor --name ${ORBALUNE_APP_ID} --sizes ${icon_sizes}
                   DEPENDS orbalune-icon COMMENT "Painting the application icon")
add_custom_target(orbalune-icons ALL DEPENDS ${icon_files})

install(TARGETS orbalune orbalune-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orbalune)
install(FILES ${staged}/${ORBALUNE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${staged}/${ORBALUNE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${staged}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${staged}/orbalune.6 ${staged}/orbalune-save.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

if(ORBALUNE_SCREENSHOT AND TARGET orbalune)
  # The title with its demonstration system built, drawn by the game on an offscreen display.
  set(shot ${staged}/screenshots/title.png)
  add_custom_command(OUTPUT ${shot}
                     COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:orbalune> -DOUT=${shot}
                             -DSCRIPT=${PROJECT_SOURCE_DIR}/dist/screenshot.txt -P ${dist}/Screenshot.cmake
                     DEPENDS orbalune ${dist}/screenshot.txt ${dist}/Screenshot.cmake
                     COMMENT "Taking the metadata's screenshot with the game")
  add_custom_target(orbalune-screenshot ALL DEPENDS ${shot})
  install(FILES ${shot} DESTINATION ${CMAKE_INSTALL_DATADIR}/orbalune/screenshots)
endif()

# The Debian package: `cpack -G DEB` in a release build folder.
set(CPACK_PACKAGE_NAME orbalune)
set(CPACK_PACKAGE_VENDOR "The Orbalune developers")
set(CPACK_PACKAGE_CONTACT "The Orbalune developers <games@orbalune.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "build and evolve a solar system of your own")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player game: a new system starts as one forming body on one orbit; grow it into planets, stars,\nneutron stars and black holes, paying with GP earned in an arcade where the system flies through space.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${ORBALUNE_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Shared libraries from dpkg-shlibdeps. What the game opens at run time is added by hand: SDL and libepoxy load
# OpenGL and EGL with dlopen (dpkg-shlibdeps cannot see them; without them no window opens), and the font the texts
# are drawn with (the Chinese ones too) is read from its file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_GENERATOR DEB)
include(CPack)
