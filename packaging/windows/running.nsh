; What the installer, the uninstaller and uninstall.exe know of a running window: the name of
; its single-instance guard (the program's own named mutex, per executable name) and the
; words that ask the player to close it. Included after the languages are loaded.
!define GUARD_MUTEX "Local\kvorn-instance-Kvorn_2.exe"

LangString Running ${LANG_ENGLISH} "Kvorn is running. Close the program (it saves the variant on closing), then press Retry."
LangString Running ${LANG_RUSSIAN} "Kvorn запущен. Закройте программу (при закрытии она сохраняет вариант) и нажмите «Повтор»."

; Sets $0 to 1 while a copy of the window runs, else to 0.
!macro CopyRuns
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${GUARD_MUTEX}") p .r0'
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
!macroend
