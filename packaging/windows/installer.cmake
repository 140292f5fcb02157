# CPack's External generator runs this after installing the Windows downloads' files into its
# staging folder: the installer is our NSIS script (kvorn.nsi.in) generated with the lists of
# exactly those files, so that it installs what the zip holds and its uninstaller removes
# exactly that, and then the folders if empty. It never touches a file it did not install,
# wherever the player installed to.
set(stage ${CPACK_TEMPORARY_DIRECTORY})
if(NOT EXISTS ${stage}/Kvorn_2.exe)
    message(FATAL_ERROR "Windows installer: no Kvorn_2.exe in ${stage}")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${stage} ${stage}/*)
set(dirs ${entries})
list(REMOVE_ITEM dirs ${files})
list(SORT files)
list(SORT dirs)

# Each folder in turn, the installation folder first, each with its own files.
set(KVORN_NSIS_INSTALL_FILES "  SetOutPath \"$INSTDIR\"\n")
foreach(file IN LISTS files)
    if(NOT file MATCHES "/")
        string(APPEND KVORN_NSIS_INSTALL_FILES "  File \"${stage}/${file}\"\n")
    endif()
endforeach()
foreach(dir IN LISTS dirs)
    string(REPLACE "/" "\\" windows_dir "${dir}")
    string(APPEND KVORN_NSIS_INSTALL_FILES "  SetOutPath \"$INSTDIR\\${windows_dir}\"\n")
    foreach(file IN LISTS files)
        get_filename_component(parent ${file} DIRECTORY)
        if(parent STREQUAL dir)
            string(APPEND KVORN_NSIS_INSTALL_FILES "  File \"${stage}/${file}\"\n")
        endif()
    endforeach()
endforeach()

# Every installed file, then the folders, the deepest first; the installation folder itself
# is the script's.
set(KVORN_NSIS_UNINSTALL_FILES "")
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" windows_file "${file}")
    string(APPEND KVORN_NSIS_UNINSTALL_FILES "  Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
list(REVERSE dirs)
foreach(dir IN LISTS dirs)
    string(REPLACE "/" "\\" windows_dir "${dir}")
    string(APPEND KVORN_NSIS_UNINSTALL_FILES "  RMDir \"$INSTDIR\\${windows_dir}\"\n")
endforeach()

set(KVORN_NSIS_SETTINGS ${CPACK_KVORN_NSIS_SETTINGS})
set(KVORN_NSIS_RUNNING ${CPACK_KVORN_NSIS_DIR}/running.nsh)

# uninstall.exe first (uninstall.nsi.in): the installer installs it.
set(KVORN_NSIS_UNINSTALL_OUTFILE ${CPACK_TOPLEVEL_DIRECTORY}/uninstall.exe)
set(KVORN_NSIS_UNINSTALL_EXE ${KVORN_NSIS_UNINSTALL_OUTFILE})
set(uninstall_script ${CPACK_TOPLEVEL_DIRECTORY}/uninstall.nsi)
configure_file(${CPACK_KVORN_NSIS_DIR}/uninstall.nsi.in ${uninstall_script} @ONLY)
execute_process(COMMAND ${CPACK_KVORN_MAKENSIS} -V2 ${uninstall_script} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "Windows installer: makensis failed on ${uninstall_script}")
endif()

set(KVORN_NSIS_LICENSE ${stage}/LICENSE.txt)
set(KVORN_NSIS_OUTFILE ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_KVORN_SETUP_NAME})
set(script ${CPACK_TOPLEVEL_DIRECTORY}/kvorn.nsi)
configure_file(${CPACK_KVORN_NSIS_TEMPLATE} ${script} @ONLY)
execute_process(COMMAND ${CPACK_KVORN_MAKENSIS} -V2 ${script} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "Windows installer: makensis failed on ${script}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${KVORN_NSIS_OUTFILE})
