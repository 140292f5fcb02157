# The program's own code is held to stricter warnings than its tests and tools: a local that
# hides another (-Wshadow), a C cast that may drop const or reinterpret silently, a class
# deleted through its base without a virtual destructor, an override that hides the base's
# other overloads, a cast that throws away const. Every library and program under src/ links
# kvorn_warnings (kvorn_link_warnings below, called by src/CMakeLists.txt); the flags that every
# file gets (-Wall -Wextra -pedantic, -Werror with KVORN_WERROR) stay on the whole project.
# Qt's and GoogleTest's headers come from imported targets, whose include directories are
# system directories: their own warnings are not ours to see.
add_library(kvorn_warnings INTERFACE)
target_compile_options(kvorn_warnings INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual>)

# kvorn_link_warnings(DIR): every target defined in DIR and the folders below it that compiles
# code links kvorn_warnings, so that a new library or program of src/ is held to them without
# a line of its own.
function(kvorn_link_warnings dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            target_link_libraries(${target} PRIVATE kvorn_warnings)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        kvorn_link_warnings(${subdir})
    endforeach()
endfunction()
