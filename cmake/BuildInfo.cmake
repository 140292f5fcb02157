# Texts the program shows and stores about itself (footer lines of every report, the
# "VERSION" section of the home settings file, the About box). One place, set at configure time.
set(KVORN_COPYRIGHT "Copyright (C) 2003-2026 The Kvorn calculator authors"
    CACHE STRING "Copyright line of reports, settings and the About box")
set(KVORN_HOME_PAGES "http://kvorn.example.org, http://kvorn.example.net"
    CACHE STRING "Two home-page addresses separated by ', '; the About link opens the first")
set(KVORN_EMAIL "kvorn@example.org" CACHE STRING "Contact e-mail address")
set(KVORN_RACES "Argonauts Belvarians Cessites" CACHE STRING "Race names separated by single blanks")
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_info.h.in ${CMAKE_BINARY_DIR}/generated/build_info.h @ONLY)
