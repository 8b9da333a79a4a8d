# Cross-building the 64-bit Windows program on Debian with mingw-w64.
set(KVAMEL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KVAMEL_MINGW_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
