# Each layer's headers reach only the targets that link its library. A layer's include root
# holds nothing but its own folder (a link to it), so "settings/files.h" is found in a target
# that links the settings library and "not found" in any other: the includes follow the links,
# and a lower layer cannot include a higher one.
function(kvorn_layer_headers target)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" root_name "${folder}")
    set(root ${CMAKE_BINARY_DIR}/layer_headers/${root_name})
    if(NOT IS_SYMLINK ${root}/${folder})
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC RESULT failed)
        if(failed)
            message(FATAL_ERROR "The include root of ${folder} needs a symbolic link: ${failed}")
        endif()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()
