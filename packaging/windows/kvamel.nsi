; The Windows installer of Квамель: per user, no administrator rights, in Russian.
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DFILES=dir -DOUT=setup.exe kvamel.nsi
Unicode true
; The program is 64-bit; so is its installer, which runs where the program does.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kvamel"

Name "Квамель"
Caption "Установка Квамеля ${VERSION}"
OutFile "${OUT}"
InstallDir "$LOCALAPPDATA\Programs\Kvamel"
InstallDirRegKey HKCU "${KEY}" "InstallLocation"
BrandingText "Квамель ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "Квамель"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка Квамеля"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "GNU GPL 3"

!define MUI_ICON "${FILES}\kvamel.ico"
!define MUI_UNICON "${FILES}\kvamel.ico"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\kvamel.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${FILES}\kvamel.exe"
    File "${FILES}\LICENSE.txt"
    File "${FILES}\README.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Квамель.lnk" "$INSTDIR\kvamel.exe" "" "$INSTDIR\kvamel.exe" 0 \
        SW_SHOWNORMAL "" "Калькулятор для школьной алгебры"

    WriteRegStr HKCU "${KEY}" "DisplayName" "Квамель"
    WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${KEY}" "Publisher" "Квамель"
    WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\kvamel.exe"
    WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Квамель.lnk"
    Delete "$INSTDIR\kvamel.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${KEY}"
SectionEnd
