# Installing and packaging: `cmake --install` lays out a working game under any prefix,
# and `cpack -G DEB` wraps the same tree as pinfall_<version>_<arch>.deb. The executable
# finds its assets relative to itself (PINFALL_INSTALLED_ASSETS), so the tree works
# wherever it is unpacked.
include(GNUInstallDirs)

option(PINFALL_SYSTEM_FONTS "Use the DejaVu fonts of the system (fonts-dejavu-core) instead of installing copies" ON)
set(PINFALL_SYSTEM_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where the system keeps the DejaVu fonts")
set(PINFALL_APP_ID "io.pinfall.Pinfall")
set(PINFALL_ASSETS_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/pinfall/assets")

file(RELATIVE_PATH PINFALL_ASSETS_FROM_BIN "/${CMAKE_INSTALL_BINDIR}" "/${PINFALL_ASSETS_INSTALL_DIR}")
# On the one file that reads them, so a new version rebuilds that file alone.
set_property(SOURCE app/app.cpp APPEND PROPERTY COMPILE_DEFINITIONS PINFALL_VERSION="${PROJECT_VERSION}"
                                                                  PINFALL_INSTALLED_ASSETS="${PINFALL_ASSETS_FROM_BIN}")

install(TARGETS pinfall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${PINFALL_ASSETS_INSTALL_DIR} PATTERN "fonts" EXCLUDE)
if(PINFALL_SYSTEM_FONTS)
  install(CODE "
    set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PINFALL_ASSETS_INSTALL_DIR}/fonts\")
    file(REMOVE_RECURSE \"\${fonts}\")
    file(CREATE_LINK \"${PINFALL_SYSTEM_FONT_DIR}\" \"\${fonts}\" SYMBOLIC)
  ")
else()
  install(DIRECTORY assets/fonts DESTINATION ${PINFALL_ASSETS_INSTALL_DIR})
endif()

configure_file(packaging/pinfall.6.in ${CMAKE_BINARY_DIR}/packaging/pinfall.6 @ONLY)
configure_file(packaging/${PINFALL_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${PINFALL_APP_ID}.metainfo.xml
               @ONLY)
install(FILES packaging/pinfall.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${PINFALL_APP_ID}.desktop)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${PINFALL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/packaging/pinfall.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 16 32 48 64 128 256 512)
  install(FILES packaging/icons/pinfall-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PINFALL_APP_ID}.png)
endforeach()
install(FILES LICENSE THIRD-PARTY-NOTICES.md packaging/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME pinfall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pinfall developers")
set(CPACK_PACKAGE_CONTACT "The Pinfall developers <pinfall@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D physics puzzle game: pull the pins and reach the treasure")
set(CPACK_PACKAGE_DESCRIPTION
    "Walk the hero, pull pins, flip levers and turn wheels; let lava meet water and turn to stone, and reach the chest.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(PINFALL_SYSTEM_FONTS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
endif()
include(CPack)
