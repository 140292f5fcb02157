# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix-thread compilers,
# which std::thread and std::mutex need). Used for Qt itself and for this project.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KVORN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KVORN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KVORN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KVORN_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW sysroot and the prefixes given on the command
# line (the Windows Qt, the Windows GoogleTest); programs (moc, rcc) from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KVORN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs run under Wine when a test or a build step has to run one (wine-run says how).
find_program(KVORN_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KVORN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)
endif()
