; The Windows installer of Lumeko, built by scripts/package-windows with makensis from the
; same folder as the zip. Per user: no administrator rights, the program into
; %LOCALAPPDATA%\Programs\Lumeko, registry keys under HKCU only.
;
; makensis defines: VERSION (8.3.0), STAGE (the package folder), OUTFILE (the setup .exe),
; ICON (lumeko.ico), FILES and UNFILES (the lists of the stage's files and folders that
; scripts/package-windows writes: File and Delete/RMDir lines).

; 64-bit like the program: Windows on x64 and Wine without its 32-bit part both run it.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define PRODUCT "Lumeko"
!define PUBLISHER "Lumeko developers"
!define PROGID "Lumeko.Recording"
; What "Open with" runs for a MIDI file; the program is not made their default.
!define MIDI_PROGID "Lumeko.MidiFile"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumeko"
!define SHCNE_ASSOCCHANGED 0x08000000

; Lumeko under "Open with" for a MIDI file type, the way Windows asks for it: the ProgID as a
; value of the type's OpenWithProgids, and the type among the program's SupportedTypes.
!macro OfferForMidi EXT
  WriteRegStr HKCU "Software\Classes\${EXT}\OpenWithProgids" "${MIDI_PROGID}" ""
  WriteRegStr HKCU "Software\Classes\Applications\lumeko.exe\SupportedTypes" "${EXT}" ""
!macroend
; Takes back only that value: the type's keys, with what other programs keep there, stay
; unless nothing is left in them.
!macro WithdrawFromMidi EXT
  DeleteRegValue HKCU "Software\Classes\${EXT}\OpenWithProgids" "${MIDI_PROGID}"
  Push "Software\Classes\${EXT}\OpenWithProgids"
  Call un.DeleteKeyIfEmpty
  Push "Software\Classes\${EXT}"
  Call un.DeleteKeyIfEmpty
!macroend

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An upgrade goes into the folder of the installed version.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\lumeko.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; Simplified Chinese first: Windows in a language other than these two gets it too.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString SectionProgram ${LANG_SIMPCHINESE} "Lumeko 电子琴"
LangString SectionProgram ${LANG_ENGLISH} "Lumeko keyboard"
LangString SectionDesktop ${LANG_SIMPCHINESE} "桌面快捷方式"
LangString SectionDesktop ${LANG_ENGLISH} "Desktop shortcut"
LangString DescProgram ${LANG_SIMPCHINESE} "程序、说明、曲目和开始菜单项；用 Lumeko 打开 .vrk 录制文件，MIDI 文件（.mid、.midi、.kar）的“打开方式”中也有 Lumeko。"
LangString DescProgram ${LANG_ENGLISH} "The program, its read-me, its songs and the Start-menu entry; .vrk recordings open with Lumeko, which MIDI files (.mid, .midi, .kar) offer under Open with."
LangString DescDesktop ${LANG_SIMPCHINESE} "在桌面上放一个 Lumeko 的快捷方式。"
LangString DescDesktop ${LANG_ENGLISH} "A shortcut to Lumeko on the desktop."
LangString RecordingType ${LANG_SIMPCHINESE} "Lumeko 录制文件"
LangString RecordingType ${LANG_ENGLISH} "Lumeko recording"
LangString MidiType ${LANG_SIMPCHINESE} "MIDI 文件"
LangString MidiType ${LANG_ENGLISH} "MIDI file"
LangString OpenVerb ${LANG_SIMPCHINESE} "打开"
LangString OpenVerb ${LANG_ENGLISH} "Open"

Var KeepDesktopShortcut

Section "$(SectionProgram)" SecProgram
  SectionIn RO
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  ; Over an older version: its own uninstaller removes what it installed first, so that no
  ; file it had and this one lacks stays; a desktop shortcut it made is made again.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ${If} ${FileExists} "$DESKTOP\${PRODUCT}.lnk"
      StrCpy $KeepDesktopShortcut 1
    ${EndIf}
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
    SetOutPath "$INSTDIR"
  ${EndIf}
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ${If} $KeepDesktopShortcut == 1
    CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\lumeko.exe" "" "$INSTDIR\lumeko.exe" 0
  ${EndIf}

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\lumeko.exe" "" "$INSTDIR\lumeko.exe" 0

  ; .vrk opens with Lumeko: a ProgID with the program's icon and its open verb.
  WriteRegStr HKCU "Software\Classes\${PROGID}" "" "$(RecordingType)"
  WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" '"$INSTDIR\lumeko.exe",0'
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open" "" "$(OpenVerb)"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\lumeko.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\.vrk" "" "${PROGID}"
  WriteRegStr HKCU "Software\Classes\.vrk\OpenWithProgids" "${PROGID}" ""
  ; "Open with" offers the program for the types it opens: its recordings and MIDI files.
  WriteRegStr HKCU "Software\Classes\Applications\lumeko.exe" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr HKCU "Software\Classes\Applications\lumeko.exe\DefaultIcon" "" '"$INSTDIR\lumeko.exe",0'
  WriteRegStr HKCU "Software\Classes\Applications\lumeko.exe\shell\open\command" "" '"$INSTDIR\lumeko.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\Applications\lumeko.exe\SupportedTypes" ".vrk" ""
  WriteRegStr HKCU "Software\Classes\${MIDI_PROGID}" "" "$(MidiType)"
  WriteRegStr HKCU "Software\Classes\${MIDI_PROGID}\DefaultIcon" "" '"$INSTDIR\lumeko.exe",0'
  WriteRegStr HKCU "Software\Classes\${MIDI_PROGID}\shell\open" "" "$(OpenVerb)"
  WriteRegStr HKCU "Software\Classes\${MIDI_PROGID}\shell\open\command" "" '"$INSTDIR\lumeko.exe" "%1"'
  !insertmacro OfferForMidi ".mid"
  !insertmacro OfferForMidi ".midi"
  !insertmacro OfferForMidi ".kar"

  ; Apps & features.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\lumeko.exe",0'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

Section /o "$(SectionDesktop)" SecDesktop
  SetShellVarContext current
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\lumeko.exe" "" "$INSTDIR\lumeko.exe" 0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "$(DescProgram)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "$(DescDesktop)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Deletes the key of HKCU named on the stack when it holds neither a value nor a key
; (DeleteRegKey /ifempty looks at keys only, and would take other programs' values along).
Function un.DeleteKeyIfEmpty
  Exch $0
  Push $1
  ClearErrors
  ReadRegStr $1 HKCU $0 ""
  ${If} ${Errors}
    EnumRegValue $1 HKCU $0 0
    ${If} $1 == ""
      DeleteRegKey /ifempty HKCU $0
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  ; Only the files and folders the installer put there: recordings the user saved into 录制
  ; stay, and so does the folder then.
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  ; Everything the installer registered, and nothing else of HKCU.
  ReadRegStr $0 HKCU "Software\Classes\.vrk" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue HKCU "Software\Classes\.vrk" ""
  ${EndIf}
  DeleteRegValue HKCU "Software\Classes\.vrk\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "Software\Classes\.vrk\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "Software\Classes\.vrk"
  DeleteRegKey HKCU "Software\Classes\${PROGID}"
  !insertmacro WithdrawFromMidi ".mid"
  !insertmacro WithdrawFromMidi ".midi"
  !insertmacro WithdrawFromMidi ".kar"
  DeleteRegKey HKCU "Software\Classes\${MIDI_PROGID}"
  DeleteRegKey HKCU "Software\Classes\Applications\lumeko.exe"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd
