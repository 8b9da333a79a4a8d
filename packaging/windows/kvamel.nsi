; The Windows installer of Квамель: per user, no administrator rights, in Russian.
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DFILES=dir -DOUT=setup.exe -DARCH=x64 kvamel.nsi
; ARCH: x64 or x86, the program's; the installer is built for the same, so
; that it runs where the program does.
Unicode true
!if "${ARCH}" == "x64"
Target amd64-unicode
!else if "${ARCH}" == "x86"
Target x86-unicode
!else
!error "ARCH must be x64 or x86"
!endif
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kvamel"
; The per-machine package's upgrade code (kvamel.wxs): what it installed,
; whichever version and build, Windows Installer finds by it.
!define MSI_UPGRADE_CODE "{6F1B8C3E-2A4D-4E5B-9C7A-3D2E1F0A9B84}"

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

; A computer that has the per-machine package needs no second copy, and a
; second entry «Квамель» in «Установка и удаление программ» would leave the
; user guessing which to remove.
Function .onInit
    System::Call 'msi::MsiEnumRelatedProductsW(w "${MSI_UPGRADE_CODE}", i 0, i 0, w .r1) i .r0'
    ${If} $0 == 0
        MessageBox MB_ICONINFORMATION|MB_OK "Квамель уже установлен на этом компьютере для всех пользователей (пакет Windows Installer). Вторая установка не нужна: Квамель есть в меню «Пуск»." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
FunctionEnd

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
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${KEY}" "EstimatedSize" $0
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
