# What makes a build quicker without changing what it builds.
#
# ccache, where installed, keeps the objects of earlier builds: a machine that is kept (a
# developer's, or CI's now and then) compiles again only what changed, also in a fresh clone
# or a new build tree. Precompiled headers (their sloppiness) and the clone's own path (its
# base directory) would otherwise make every lookup miss.
option(KVORN_CCACHE "Compile through ccache when it is installed" ON)
if(KVORN_CCACHE AND NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(KVORN_CCACHE_PROGRAM ccache)
    if(KVORN_CCACHE_PROGRAM)
        set(CMAKE_CXX_COMPILER_LAUNCHER
            ${CMAKE_COMMAND} -E env
            CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
            CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
            ${KVORN_CCACHE_PROGRAM})
    endif()
endif()

# Unity builds: the files of each target are compiled in batches, each batch one unit that
# includes its files in turn, so that the headers they share (the standard library's, Qt's,
# GoogleTest's) are read and their templates instantiated once a batch instead of once a file.
# The names a file keeps to itself (an unnamed namespace, static) must therefore differ from
# those of the other files of its target. Batches of 16 halve a clean build on two cores
# (batches of 8 a little less). A change of one file compiles its batch again. KVORN_UNITY=OFF
# compiles every file on its own, and so shows a file that lacks an include.
option(KVORN_UNITY "Compile each target's files in batches (unity build)" ON)
set(KVORN_UNITY_BATCH 16 CACHE STRING "Files compiled together in one unit of a unity build")
if(KVORN_UNITY)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${KVORN_UNITY_BATCH})
endif()

# Precompiled headers: the Qt and GoogleTest headers that most files include are parsed once
# for a group of targets that are compiled with the same options, not once for every file.
# KVORN_PCH=OFF compiles without them (and so shows a file that lacks an include).
# GCC 12 reports the warnings of its optimiser (-Warray-bounds on strings joined with +) inside
# the standard library's headers when they come from a precompiled header, false alarms that
# it keeps quiet for the same headers read as text (in a unity build as well): an optimised
# GCC build goes without them, so that warnings as errors fail only on the project's own code.
set(kvorn_pch_default ON)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE MATCHES "^(Debug)?$")
    set(kvorn_pch_default OFF)
endif()
option(KVORN_PCH "Precompile the Qt and GoogleTest headers" ${kvorn_pch_default})

set(KVORN_PCH_STD_HEADERS
    <algorithm> <cstdint> <filesystem> <functional> <map> <memory> <string> <string_view>
    <vector>)
# The Qt headers the window's files include most.
set(KVORN_PCH_QT_HEADERS
    <QAction> <QApplication> <QCheckBox> <QClipboard> <QDialog> <QDir> <QEvent> <QFileDialog>
    <QGroupBox> <QHeaderView> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMessageBox>
    <QPainter> <QPlainTextEdit> <QPointer> <QPushButton> <QScrollBar> <QSettings> <QSplitter>
    <QString> <QTextBlock> <QTimer> <QToolButton> <QTreeWidget> <QVBoxLayout> <QWidget>)

# kvorn_pch_group(NAME HEADERS ... LIBS ...): a target that only compiles the headers, with the
# options that linking LIBS gives; the targets of the group reuse its precompiled header.
function(kvorn_pch_group name)
    if(NOT KVORN_PCH)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_group.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# kvorn_use_pch(TARGET GROUP): TARGET is compiled with the precompiled header of GROUP.
function(kvorn_use_pch target group)
    if(KVORN_PCH AND TARGET ${group})
        target_precompile_headers(${target} REUSE_FROM ${group})
    endif()
endfunction()

# True in OUT when TARGET links a library named by PATTERN, itself or through the project's
# own libraries.
function(kvorn_links_library out target pattern)
    set(seen)
    set(pending ${target})
    set(found FALSE)
    while(pending AND NOT found)
        list(POP_FRONT pending current)
        if(current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        if(current MATCHES "${pattern}")
            set(found TRUE)
        elseif(TARGET ${current})
            get_target_property(imported ${current} IMPORTED)
            if(NOT imported)
                get_target_property(type ${current} TYPE)
                set(property INTERFACE_LINK_LIBRARIES)
                if(NOT type STREQUAL "INTERFACE_LIBRARY")
                    get_target_property(direct ${current} LINK_LIBRARIES)
                    if(direct)
                        list(APPEND pending ${direct})
                    endif()
                endif()
                get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
                if(interface)
                    list(APPEND pending ${interface})
                endif()
            endif()
        endif()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
