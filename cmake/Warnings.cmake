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
# Qt's text is Unicode and ours is CP1251: no C string becomes a QString (or a QString a
# C string) without saying how, so that no CP1251 literal is ever read as UTF-8 by accident.
# The literals go through QStringLiteral/QLatin1String (ASCII) or the encoding's bridge.
target_compile_definitions(kvorn_warnings INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)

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
