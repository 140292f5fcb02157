# The Debian package: `cpack -G DEB` in the build tree gives kvorn_<version>_<arch>.deb.
# The Windows downloads: `cpack` in the Windows build tree gives kvorn-<version>-windows-x64.zip
# and kvorn-<version>-setup.exe, both from the same install rules.
set(CPACK_PACKAGE_NAME kvorn)
set(CPACK_PACKAGE_VENDOR "${KVORN_COMPANY}")
set(CPACK_PACKAGE_CONTACT "${CPACK_PACKAGE_VENDOR} <${KVORN_EMAIL}>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "planet growth calculator for the Velmora game")
set(CPACK_PACKAGE_HOMEPAGE_URL "${KVORN_HOME_PAGE}")
set(CPACK_STRIP_FILES ON)

if(WIN32)
    # The zip holds one folder, kvorn-<version>-windows-x64, with the programs at its top.
    set(CPACK_GENERATOR "ZIP;External")
    set(CPACK_PACKAGE_FILE_NAME "kvorn-${PROJECT_VERSION}-windows-x64")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    # The installer: our NSIS script with the staged files' lists (windows/installer.cmake).
    find_program(KVORN_MAKENSIS makensis REQUIRED)
    set(CPACK_EXTERNAL_ENABLE_STAGING ON)
    set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer.cmake)
    set(CPACK_KVORN_NSIS_TEMPLATE ${CMAKE_CURRENT_SOURCE_DIR}/windows/kvorn.nsi.in)
    set(CPACK_KVORN_NSIS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/windows)
    set(CPACK_KVORN_NSIS_SETTINGS ${CMAKE_CURRENT_BINARY_DIR}/windows/settings.nsh)
    set(CPACK_KVORN_MAKENSIS ${KVORN_MAKENSIS})
    set(CPACK_KVORN_SETUP_NAME "kvorn-${PROJECT_VERSION}-setup.exe")
    include(CPack)
    return()
endif()

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The extended description; CPack indents its lines and marks the empty one.
set(CPACK_PACKAGE_DESCRIPTION
    "A calculator for players of the play-by-mail space-strategy game Velmora: from
a planet's starting values and a short command script of cargo deliveries and
switches it advances the planet turn by turn (population, colonists, industry,
capital, terraforming) and prints a table until the planet is complete.

The window Kvorn_2 keeps every calculation as a variant on disk and writes
text reports; kvorn-calc recalculates and compares stored variants from the
command line.")
# The libraries the programs link are found by dpkg-shlibdeps. The platform plugins
# that draw the window on a desktop are loaded at run time, so no link shows them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")

include(CPack)
