# What both Windows builds share; the toolchain files mingw-w64-x86_64.cmake
# and mingw-w64-i686.cmake name the compiler and its flags.
# The posix thread model: GoogleTest needs std::thread and std::mutex, which
# GCC 12's win32 model lacks.
set(CMAKE_SYSTEM_NAME Windows)

set(triplet ${KVAMEL_MINGW_TRIPLET})
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_AR ${triplet}-gcc-ar-posix)
set(CMAKE_RANLIB ${triplet}-gcc-ranlib-posix)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe with no DLLs beside it: libgcc, libstdc++ and winpthread inside,
# less what the program never calls (libstdc++'s float and long double
# conversions bring tables of a hundred kilobytes).
set(CMAKE_C_FLAGS_INIT "${KVAMEL_MINGW_FLAGS} -ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "${KVAMEL_MINGW_FLAGS} -ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--gc-sections")

# Tests run under wine, through the wrapper that keeps a private prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../frontends/win32/wine-run)
# Listing the tests needs wine too; do it when ctest runs, not at every build.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
