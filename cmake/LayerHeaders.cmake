# Each layer's headers reach only the targets that link its library. A layer's include root
# holds nothing but a link named as the includes spell its folder ("settings", "dialogs"),
# so "settings/files.h" is found in a target that links the settings library and is "not
# found" in any other: the includes follow the links, and no layer includes one above it.

# Gives `target`, a library of the folder `dir`, the include root of that folder.
function(kvorn_layer_headers target dir)
    get_filename_component(name ${dir} NAME)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${dir})
    string(REPLACE "/" "_" root_name "${folder}")
    set(root ${CMAKE_BINARY_DIR}/layer_headers/${root_name})
    if(NOT IS_SYMLINK ${root}/${name})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${dir} ${root}/${name} SYMBOLIC RESULT failed)
        if(failed)
            message(FATAL_ERROR "The include root of src/${folder} needs a symbolic link: ${failed}")
        endif()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# Every library below `dir` gets the root of its own folder.
function(kvorn_layer_headers_below dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        get_property(targets DIRECTORY ${subdir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type MATCHES "_LIBRARY$")
                kvorn_layer_headers(${target} ${subdir})
            endif()
        endforeach()
        kvorn_layer_headers_below(${subdir})
    endforeach()
endfunction()
