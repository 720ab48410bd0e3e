; The Windows installer: the folder that scripts/build-windows makes, into Program Files, with a
; Start-menu entry and an uninstaller. makensis -INPUTCHARSET UTF8 with
;   -DVERSION=1.06 -DSOURCE=<the folder> -DFILES=<files.nsh> -DOUTFILE=<setup.exe>
; FILES lists the folder's files for the uninstaller, which removes only what was installed.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define APP "Korvanne"
!define MENU_NAME "コルヴァンヌ"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvanne"

Name "${MENU_NAME} (${APP}) ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails show
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"
Icon "${SOURCE}\korvanne.ico"
UninstallIcon "${SOURCE}\korvanne.ico"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles
LicenseData "${SOURCE}\LICENSE.txt"

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${MENU_NAME}.lnk" "$INSTDIR\korvanne.exe" "" \
                 "$INSTDIR\korvanne.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${MENU_NAME} (${APP})"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Korvanne Works"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\korvanne.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${MENU_NAME}.lnk"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
