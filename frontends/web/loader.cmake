# Takes out emcc's loader's second way to start, for browsers that cannot
# start a module while it streams in: it reads a Module.wasm that nothing
# sets, and every browser with WebAssembly's exceptions streams anyway.
# Stops the build when emcc writes its loader some other way.
# cmake -DSCRIPT=<kvamel.js> -P loader.cmake
file(READ ${SCRIPT} script)
set(name "[A-Za-z_$][A-Za-z_$0-9]*")
set(blank "[ \t\r\n]*")
set(streaming "WebAssembly\\.instantiateStreaming\\(fetch\\([\"']kvamel\\.wasm[\"']\\),${blank}${name}\\)")
set(fallback "WebAssembly\\.instantiate\\(Module(\\.wasm|\\[[\"']wasm[\"']\\]),${blank}${name}\\)")
set(both "\\(WebAssembly\\.instantiateStreaming${blank}\\?${blank}(${streaming})${blank}:${blank}${fallback}\\)")
string(REGEX MATCH "${both}" found "${script}")
if(NOT found)
    message(FATAL_ERROR "${SCRIPT}: emcc's loader does not start the module as expected")
endif()
string(REGEX REPLACE "${both}" "\\1" script "${script}")
file(WRITE ${SCRIPT} "${script}")
