# Texts the program shows and stores about itself (footer lines of every report, the
# "VERSION" section of the home settings file, the About box, kvorn-calc --version, the
# menu entry and the package). One place, set at configure time.
set(KVORN_COPYRIGHT "Copyright (C) 2003-2026 The Kvorn calculator authors"
    CACHE STRING "Copyright line of reports, settings and the About box")
# The licence as its SPDX name (AppStream data, Debian copyright file) and as its title
# (the About box, the programs' version information, the installer).
set(KVORN_LICENSE "MIT" CACHE STRING "SPDX name of the licence")
set(KVORN_LICENSE_NAME "MIT License" CACHE STRING "Title of the licence")
# Who makes the program, for the Windows version information and uninstall entry.
set(KVORN_COMPANY "The Kvorn calculator authors" CACHE STRING "Publisher of the program")
set(KVORN_HOME_PAGES "http://kvorn.example.org, http://kvorn.example.net"
    CACHE STRING "Two home-page addresses separated by ', '; the About link opens the first")
set(KVORN_EMAIL "kvorn@example.org" CACHE STRING "Contact e-mail address")
set(KVORN_RACES "Argonauts Belvarians Cessites" CACHE STRING "Race names separated by single blanks")
# The name of the menu entry, the icon and the AppStream data, and the window's
# desktop file name: the first home page, reversed.
set(KVORN_APP_ID "org.example.kvorn" CACHE STRING "Reverse-DNS name of the application")

set(KVORN_VERSION_TEXT "${PROJECT_VERSION} (${KVORN_VERSION_DATE})")
string(REGEX REPLACE ",.*" "" KVORN_HOME_PAGE "${KVORN_HOME_PAGES}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_info.h.in ${CMAKE_BINARY_DIR}/generated/build_info.h @ONLY)
