# The Windows resources of a program: its icon, version information and manifest, from one
# resource script per program generated here from the build's settings (BuildInfo.cmake).
#   kvorn_windows_resources(TARGET FILE_NAME DESCRIPTION)
# FILE_NAME is the executable's file name ("Kvorn_2.exe"), DESCRIPTION what Explorer shows
# as its description. Does nothing outside Windows.
# The project's version as the four numbers Windows wants (1.05 is 1.5.0.0), joined by
# commas into `commas` (resource scripts) and by points into `dots` (manifests, installers).
function(kvorn_version_numbers commas dots)
    set(numbers)
    foreach(part IN ITEMS ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR}
                          ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
        math(EXPR part "${part}")
        list(APPEND numbers ${part})
    endforeach()
    list(LENGTH numbers count)
    while(count LESS 4)
        list(APPEND numbers 0)
        math(EXPR count "${count} + 1")
    endwhile()
    list(JOIN numbers "," joined)
    set(${commas} ${joined} PARENT_SCOPE)
    list(JOIN numbers "." joined)
    set(${dots} ${joined} PARENT_SCOPE)
endfunction()

function(kvorn_windows_resources target file_name description)
    if(NOT WIN32)
        return()
    endif()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/resources/${target})
    set(KVORN_RC_FILE_NAME ${file_name})
    set(KVORN_RC_DESCRIPTION ${description})
    get_filename_component(KVORN_RC_INTERNAL_NAME ${file_name} NAME_WE)
    set(KVORN_RC_ICON ${PROJECT_SOURCE_DIR}/packaging/icons/planet.ico)
    set(KVORN_RC_MANIFEST ${dir}/${target}.manifest)
    set(KVORN_RC_ASSEMBLY "${KVORN_APP_ID}.${KVORN_RC_INTERNAL_NAME}")
    set(KVORN_RC_COMPANY ${KVORN_COMPANY})
    set(KVORN_RC_COPYRIGHT "${KVORN_COPYRIGHT}. ${KVORN_LICENSE_NAME}")
    kvorn_version_numbers(KVORN_RC_VERSION_COMMAS KVORN_RC_VERSION_DOTS)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in
                   ${KVORN_RC_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in
                   ${dir}/${target}.rc @ONLY)
    # windres reads the icon and the manifest: a change of either builds the resources anew.
    set_source_files_properties(${dir}/${target}.rc PROPERTIES
        OBJECT_DEPENDS "${KVORN_RC_ICON};${KVORN_RC_MANIFEST}")
    target_sources(${target} PRIVATE ${dir}/${target}.rc)
endfunction()
