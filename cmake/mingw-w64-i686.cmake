# Cross-building the 32-bit Windows program (Windows 7 on old lab PCs) on
# Debian with mingw-w64; the same as the 64-bit build otherwise.
set(KVAMEL_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
# SSE2 for every double operation: x87 code rounds a product to 64 bits and
# then again to 53, and some results then differ in their last digit from
# every other build. Every PC that runs Windows 7 has SSE2.
# No caller-saves: Debian 13's i686 GCC 14 at -Os saves a register kept
# across a call into the read-only object it was loaded from, and the program
# faults writing to its own constant tables.
set(KVAMEL_MINGW_FLAGS "-msse2 -mfpmath=sse -fno-caller-saves")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
