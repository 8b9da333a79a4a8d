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
# from glibc's. LLVM inlines a function only where its body costs no more
# than the call, in each file and again at link time, written inline or not:
# newer LLVMs at -Os copy whole callees into their callers (Debian 13's wasm
# grew by a sixth); older ones build the same bytes with it or without it.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG -flto -fno-rtti -mllvm -inline-threshold=0 -mllvm -inlinehint-threshold=0"
    CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Wl,-mllvm,-inline-threshold=0,-mllvm,-inlinehint-threshold=0" CACHE STRING "")
