# Installing like a Linux game, and the Debian package made from the same install:
#   bin/kestrova                                       the game (its content is built in)
#   share/applications/com.kestrova.game.desktop       the menu entry
#   share/icons/hicolor/<N>x<N>/apps/com.kestrova.game.png, N = 64, 128, 256
#   share/metainfo/com.kestrova.game.metainfo.xml      the software centres' description
#   share/man/man6/kestrova.6                          the manual page
# The names follow the application identifier (engine::ApplicationSettings::identifier).
include(GNUInstallDirs)

set(KESTROVA_APP_ID "com.kestrova.game")
set(KESTROVA_RELEASE_DATE "2027-01-02")  # of PROJECT_VERSION, for the metainfo and the manual
set(KESTROVA_ICON_SIDES 64 128 256)

# The icons are the game's own picture, painted by its sprite painter when the game is built.
add_executable(kestrova_paint_icon "${PROJECT_SOURCE_DIR}/tools/paint_icon.cpp")
target_link_libraries(kestrova_paint_icon PRIVATE kestrova_content kestrova_warnings)
set(icon_folder "${PROJECT_BINARY_DIR}/icons/hicolor")
set(icon_files "")
foreach(side IN LISTS KESTROVA_ICON_SIDES)
  list(APPEND icon_files "${icon_folder}/${side}x${side}/apps/${KESTROVA_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND kestrova_paint_icon "${icon_folder}" ${KESTROVA_ICON_SIDES}
  DEPENDS kestrova_paint_icon
  COMMENT "Painting the application icon"
  VERBATIM)
add_custom_target(kestrova_icons ALL DEPENDS ${icon_files})

configure_file("${PROJECT_SOURCE_DIR}/packaging/${KESTROVA_APP_ID}.metainfo.xml.in"
               "${PROJECT_BINARY_DIR}/packaging/${KESTROVA_APP_ID}.metainfo.xml" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/kestrova.6.in"
               "${PROJECT_BINARY_DIR}/packaging/kestrova.6" @ONLY)

install(TARGETS kestrova RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/${KESTROVA_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(DIRECTORY "${icon_folder}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${PROJECT_BINARY_DIR}/packaging/${KESTROVA_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${PROJECT_BINARY_DIR}/packaging/kestrova.6"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# cpack -G DEB in the build folder: the libraries it needs are read from the binary
# (dpkg-shlibdeps); the font and the GL driver are loaded at run time, so they are named here.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "kestrova")
set(CPACK_PACKAGE_VENDOR "The Kestrova developers")
set(CPACK_PACKAGE_CONTACT "The Kestrova developers <developers@kestrova.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hunt as a wild animal across an open 3D world")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player 3D hunting game: play a wild animal and hunt the mission's target animals across an open world while they fight back.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)  # the debug info stays in the build folder
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1, libgl1-mesa-dri")
include(CPack)

# Tests of the install and the package (label "package"), in builds without sanitizers only: a
# package of a sanitizer build would depend on the sanitizers' libraries. They need the game and
# the icons built: cmake --build --preset release --target kestrova kestrova_icons
if(KESTROVA_BUILD_TESTS AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  string(REPLACE ";" "," icon_sides "${KESTROVA_ICON_SIDES}")
  foreach(check files deb)
    add_test(NAME install.${check}
             COMMAND "${CMAKE_COMMAND}" "-DCHECK=${check}" "-DBINARY_DIR=${PROJECT_BINARY_DIR}"
                     "-DWORK=${PROJECT_BINARY_DIR}/install-test/${check}"
                     "-DVERSION=${PROJECT_VERSION}" "-DAPP_ID=${KESTROVA_APP_ID}"
                     "-DICON_SIDES=${icon_sides}"
                     -P "${PROJECT_SOURCE_DIR}/cmake/check_install.cmake")
    set_tests_properties(install.${check} PROPERTIES LABELS package TIMEOUT 300)
  endforeach()
endif()
