# What the Windows downloads hold, as install rules: the two programs at the top of their
# folder (CMAKE_INSTALL_BINDIR is "." on Windows), the DLLs they need from Qt and MinGW, Qt's
# platform and style plugins, Qt's Russian texts, and the player's README and licence.
# `cpack` in build-windows/ makes both downloads from them (Packaging.cmake): the zip, and the
# installer from our NSIS script (kvorn.nsi.in), whose lists of files are those installed.

# The player's README and the licence as a Windows editor shows them: UTF-8 with its byte
# order mark, CR LF.
string(ASCII 239 187 191 kvorn_bom)
set(gen ${CMAKE_CURRENT_BINARY_DIR}/windows)
foreach(text IN ITEMS "${gen}/README.txt;README.txt" "${PROJECT_SOURCE_DIR}/LICENSE;LICENSE.txt")
    list(GET text 0 source)
    list(GET text 1 name)
    file(READ ${source} content)
    string(REPLACE "\r" "" content "${content}")
    file(CONFIGURE OUTPUT ${gen}/dist/${name} CONTENT "${kvorn_bom}${content}" @ONLY
         NEWLINE_STYLE CRLF)
    install(FILES ${gen}/dist/${name} DESTINATION .)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

# The window draws through the Windows platform plugin, in the style of the system's own
# controls; both are loaded at run time, so no link names them.
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
# Qt's own texts in Russian (its buttons and dialogs): the same file on every system, so the
# build machine's; the window looks for it in its translations folder.
find_file(KVORN_QT_RU_TRANSLATION qtbase_ru.qm
    PATHS ${QT_HOST_PATH}/share/qt6/translations /usr/share/qt6/translations
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${KVORN_QT_RU_TRANSLATION} DESTINATION translations)

# Where the DLLs come from: Qt's bin folder and the folders of MinGW's runtime DLLs.
get_target_property(kvorn_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT kvorn_qt_core_dll)
    get_target_property(kvorn_qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(kvorn_dll_dirs ${kvorn_qt_core_dll} DIRECTORY)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The MinGW runtime has no ${dll}")
    endif()
    get_filename_component(path ${path} REALPATH)
    get_filename_component(dir ${path} DIRECTORY)
    list(APPEND kvorn_dll_dirs ${dir})
endforeach()
list(REMOVE_DUPLICATES kvorn_dll_dirs)

# The DLLs the programs and the plugins need, each DLL's own needs too, found by CMake in
# those folders; the system's own DLLs are found in none of them and stay out.
install(CODE "
set(kvorn_binaries \"$<TARGET_FILE:Kvorn_2>;$<TARGET_FILE:kvorn-calc>\")
set(kvorn_modules \"$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>;$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>\")
set(kvorn_dll_dirs \"${kvorn_dll_dirs}\")
set(kvorn_names_dir \"${CMAKE_CURRENT_BINARY_DIR}/windows/dll-names\")
set(kvorn_objdump \"${CMAKE_OBJDUMP}\")
set(kvorn_strip \"${CMAKE_STRIP}\")
")
install(SCRIPT windows/install_runtime_dlls.cmake)
