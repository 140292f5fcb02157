; The Windows installer: the programs and their DLLs into Program Files, a Start-menu entry
; and an uninstaller. A silent install: kvorn-<version>-setup.exe /S.
; makensis -DVERSION=<version> -DSOURCE=<unpacked zip folder> -DOUTFILE=<setup.exe> kvorn.nsi
Unicode true
; A 64-bit installer: it installs 64-bit programs, and runs where only 64-bit Windows programs run.
Target amd64-unicode
SetCompressor /SOLID lzma
Name "Kvorn ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Kvorn"
RequestExecutionLevel admin
ShowInstDetails nevershow

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kvorn"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
  SetRegView 64
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  ; An installed copy keeps the player's files in %LOCALAPPDATA%\Kvorn, not beside itself.
  FileOpen $0 "$INSTDIR\kvorn-installed.txt" w
  FileWrite $0 "Installed by kvorn-${VERSION}-setup.exe$\r$\n"
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"
  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\Kvorn.lnk" "$INSTDIR\Kvorn_2.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Kvorn ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Kvorn_2.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The player's variants in %LOCALAPPDATA%\Kvorn stay: they are the player's, not the program's.
Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\Kvorn.lnk"
  RMDir /r "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
