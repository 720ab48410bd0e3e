; The Windows installer: the folder that scripts/build-windows makes, into Program Files, with two
; Start-menu entries (the game's title, and the pennant race's season window), the team and season
; files opening in the game, and an uninstaller. makensis -INPUTCHARSET UTF8 with
;   -DVERSION=1.06 -DSOURCE=<the folder> -DFILES=<files.nsh> -DOUTFILE=<setup.exe>
; FILES lists the folder's files for the uninstaller, which removes only what was installed.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
!include "FileFunc.nsh"

!define APP "Korvanne"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvanne"
!define CLASSES "Software\Classes"

; A file type that opens in the game: the extension names the type, the type its name, icon and
; the command that opens it.
!macro RegisterFileType EXTENSION TYPE NAME ARGUMENTS
  WriteRegStr HKLM "${CLASSES}\${EXTENSION}" "" "${TYPE}"
  WriteRegStr HKLM "${CLASSES}\${TYPE}" "" "${NAME}"
  WriteRegStr HKLM "${CLASSES}\${TYPE}\DefaultIcon" "" "$INSTDIR\korvanne.exe,0"
  WriteRegStr HKLM "${CLASSES}\${TYPE}\shell\open\command" "" '"$INSTDIR\korvanne.exe" ${ARGUMENTS}"%1"'
!macroend
; Exactly what RegisterFileType wrote: the extension keeps another program's type, should one have
; taken it since.
!macro UnregisterFileType EXTENSION TYPE
  ReadRegStr $0 HKLM "${CLASSES}\${EXTENSION}" ""
  StrCmp $0 "${TYPE}" 0 +2
    DeleteRegValue HKLM "${CLASSES}\${EXTENSION}" ""
  DeleteRegKey /ifempty HKLM "${CLASSES}\${EXTENSION}"
  DeleteRegKey HKLM "${CLASSES}\${TYPE}"
!macroend

; It speaks the system's language: Japanese on a Japanese Windows, English on any other (the
; first language loaded is the one for every language the installer lacks).
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"
; The Japanese texts in the gothic that Japanese Windows draws its dialogs in; the language file's
; proportional gothic is wider there and cuts the texts of the buttons.
SetFont /LANG=${LANG_JAPANESE} "MS UI Gothic" 9

; A system that cannot draw Japanese shows the game's name in Latin letters.
LangString MenuName ${LANG_ENGLISH} "Korvanne"
LangString MenuName ${LANG_JAPANESE} "コルヴァンヌ"
LangString PennantMenuName ${LANG_ENGLISH} "Korvanne Pennant Race"
LangString PennantMenuName ${LANG_JAPANESE} "コルヴァンヌ ペナントレース"
LangString TeamFileName ${LANG_ENGLISH} "Korvanne team"
LangString TeamFileName ${LANG_JAPANESE} "コルヴァンヌのチームデータ"
LangString SeasonFileName ${LANG_ENGLISH} "Korvanne season"
LangString SeasonFileName ${LANG_JAPANESE} "コルヴァンヌのシーズン"
LangString DisplayName ${LANG_ENGLISH} "Korvanne"
LangString DisplayName ${LANG_JAPANESE} "コルヴァンヌ (Korvanne)"
; The Japanese captions are cut at the window's width: the name alone, without the Latin one.
LangString SetupName ${LANG_ENGLISH} "Korvanne ${VERSION}"
LangString SetupName ${LANG_JAPANESE} "コルヴァンヌ ${VERSION}"
; Texts that the language file makes wider than their controls: the folder page's button
; without its "(&I)", and the uninstaller's label of the folder.
LangString ^InstallBtn ${LANG_JAPANESE} "インストール"
LangString ^UninstallingSubText ${LANG_JAPANESE} "フォルダ:"

Name "$(SetupName)"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails show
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
  CreateShortCut "$SMPROGRAMS\$(MenuName).lnk" "$INSTDIR\korvanne.exe" "" "$INSTDIR\korvanne.exe" 0
  CreateShortCut "$SMPROGRAMS\$(PennantMenuName).lnk" "$INSTDIR\korvanne.exe" "--pennant" \
                 "$INSTDIR\korvanne.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "$(DisplayName)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Korvanne Works"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\korvanne.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size that "Apps" and "Programs and Features" show, in KiB: the folder as installed.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  ; A team opens in the team editor, a season in the season window.
  !insertmacro RegisterFileType ".tdt" "Korvanne.Team" "$(TeamFileName)" ""
  !insertmacro RegisterFileType ".kvs" "Korvanne.Season" "$(SeasonFileName)" "--pennant "
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'  ; SHCNE_ASSOCCHANGED
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  ; The entries under either language's name: the installer may have spoken the other one.
  Delete "$SMPROGRAMS\Korvanne.lnk"
  Delete "$SMPROGRAMS\コルヴァンヌ.lnk"
  Delete "$SMPROGRAMS\Korvanne Pennant Race.lnk"
  Delete "$SMPROGRAMS\コルヴァンヌ ペナントレース.lnk"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  !insertmacro UnregisterFileType ".tdt" "Korvanne.Team"
  !insertmacro UnregisterFileType ".kvs" "Korvanne.Season"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  ; What the game made for the user who uninstalls it: the single-instance lock, the memory of
  ; Qt's file dialog, and the teams' folders. The player's teams stay, and the folders that hold
  ; them; an empty folder goes.
  SetShellVarContext current
  Delete "$LOCALAPPDATA\korvanne\korvanne.lock"
  RMDir "$LOCALAPPDATA\korvanne\teams"
  RMDir "$LOCALAPPDATA\korvanne"
  RMDir "$DOCUMENTS\Korvanne"
  DeleteRegKey HKCU "Software\QtProject\OrganizationDefaults\FileDialog"
  DeleteRegKey /ifempty HKCU "Software\QtProject\OrganizationDefaults"
  DeleteRegKey /ifempty HKCU "Software\QtProject"
SectionEnd
