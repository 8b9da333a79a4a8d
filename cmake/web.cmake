# Debian's emscripten, with node running what it builds (tests, tools).

# emscripten 3.1.6's loader trips over node 20's built-in fetch.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# emcc finds its JavaScript helpers (acorn) only through NODE_PATH.
set(CMAKE_CXX_COMPILER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)

# No exceptions: a calculation's fault is a value, and nothing the page runs
# catches one. Without them no function carries landing pads and no runtime
# unwinds, a sixth of the WebAssembly; what the C++ library would throw (no
# memory) aborts the program instead.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
# Small enough for the page's budget: -Os with link-time optimisation, and no
# RTTI. Never -Oz: it links a smaller, older pow whose last digits differ
# from glibc's.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG -flto -fno-rtti" CACHE STRING "")
