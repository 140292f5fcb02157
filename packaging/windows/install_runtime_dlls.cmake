# Installs the DLLs that the Windows programs and plugins need (WindowsDist.cmake sets the
# kvorn_ variables): CMake reads their imports, and their DLLs' imports in turn.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${kvorn_objdump})

# CMake looks a DLL up by its name in lower case, as Windows' file names know no case; the
# folders here are Linux ones, which do. It looks in a folder of lower-case links to them.
file(REMOVE_RECURSE ${kvorn_names_dir})
file(MAKE_DIRECTORY ${kvorn_names_dir})
foreach(dir IN LISTS kvorn_dll_dirs)
    file(GLOB dlls ${dir}/*.dll)
    foreach(dll IN LISTS dlls)
        get_filename_component(name ${dll} NAME)
        string(TOLOWER ${name} lower)
        if(NOT EXISTS ${kvorn_names_dir}/${lower})
            file(CREATE_LINK ${dll} ${kvorn_names_dir}/${lower} SYMBOLIC)
        endif()
    endforeach()
endforeach()

file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${kvorn_binaries}
    MODULES ${kvorn_modules}
    DIRECTORIES ${kvorn_names_dir}
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
    RESOLVED_DEPENDENCIES_VAR resolved
    UNRESOLVED_DEPENDENCIES_VAR unresolved)
# What was not found is the system's (kernel32.dll, user32.dll ...); a DLL of Qt's or of
# MinGW's that is missing would be a download that does not start.
foreach(name IN LISTS unresolved)
    if(name MATCHES "^(qt6|lib)")
        message(FATAL_ERROR "Windows downloads: ${name} is needed but not found in ${kvorn_dll_dirs}")
    endif()
endforeach()

set(installed)
foreach(link IN LISTS resolved)
    get_filename_component(dll ${link} REALPATH)
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}" TYPE SHARED_LIBRARY FILES ${dll})
    get_filename_component(name ${dll} NAME)
    list(APPEND installed "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${name}")
endforeach()
# Stripped as the programs are (cpack strips; so does `cmake --install --strip`), the plugins
# with them, which their own install rule leaves as they are.
if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB plugins "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/platforms/*.dll"
                      "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/styles/*.dll")
    foreach(file IN LISTS installed plugins)
        execute_process(COMMAND ${kvorn_strip} --strip-unneeded ${file} RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "Windows downloads: ${kvorn_strip} failed on ${file}")
        endif()
    endforeach()
endif()
