# Installs the menu entry, run by `cmake --install` (and by CPack) with the prefix of that
# installation. A desktop starts the entry's program through the PATH of its session, which
# holds the system's bin directories but often not ~/.local/bin (Debian's profile adds it only
# when it existed at login): outside /usr and /usr/local, Exec names the program by its full
# path. Set before: KVORN_DESKTOP_ENTRY (the configured entry), KVORN_DESKTOP_DIR and
# KVORN_PROGRAM_DIR (the applications and bin directories, relative to the prefix or absolute).
set(prefix "${CMAKE_INSTALL_PREFIX}")
string(REGEX REPLACE "/+$" "" prefix "${prefix}")

function(kvorn_under_prefix dir out)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "${prefix}/${dir}" PARENT_SCOPE)
    endif()
endfunction()

file(READ "${KVORN_DESKTOP_ENTRY}" entry)
kvorn_under_prefix("${KVORN_PROGRAM_DIR}" bindir)
set(program "${bindir}/Kvorn_2")
if(NOT prefix MATCHES "^(/usr|/usr/local)$")
    if(program MATCHES "[\n\r]")
        message(WARNING "The menu entry names Kvorn_2 alone: its path holds a line break")
    else()
        # An argument of Exec: "%" doubled; quoted when it holds a reserved character, with
        # '"', '`', '$' and '\' escaped inside the quotes; then every '\' doubled again, as
        # the file's strings escape it.
        set(arg "${program}")
        string(REPLACE "%" "%%" arg "${arg}")
        if(arg MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
            string(REPLACE "\\" "\\\\" arg "${arg}")
            string(REPLACE "\"" "\\\"" arg "${arg}")
            string(REPLACE "`" "\\`" arg "${arg}")
            string(REPLACE "$" "\\$" arg "${arg}")
            set(arg "\"${arg}\"")
            string(REPLACE "\\" "\\\\" arg "${arg}")
        endif()
        string(REPLACE "\nExec=Kvorn_2\n" "\nExec=${arg}\n" entry "${entry}")
    endif()
endif()

get_filename_component(name "${KVORN_DESKTOP_ENTRY}" NAME)
get_filename_component(staged "${KVORN_DESKTOP_ENTRY}" DIRECTORY)
set(staged "${staged}/installed/${name}")
file(WRITE "${staged}" "${entry}")
kvorn_under_prefix("${KVORN_DESKTOP_DIR}" applications)
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${staged}")
