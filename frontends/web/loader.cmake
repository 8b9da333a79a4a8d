# Rewrites how emcc's loader starts the module: it instantiates the module
# that the page's script began to fetch and compile as its first statement
# (Module.compiled), rather than fetching kvamel.wasm only once it gets to
# run. Where emcc also writes a second way to start, for browsers that
# cannot start a module while it streams in, that goes: it reads a
# Module.wasm that nothing sets, and every browser with WebAssembly's
# exceptions streams anyway. Stops the build when emcc writes its loader some
# other way.
# cmake -DSCRIPT=<kvamel.js> -P loader.cmake
file(READ ${SCRIPT} script)
set(name "[A-Za-z_$][A-Za-z_$0-9]*")
set(blank "[ \t\r\n]*")
set(streaming "WebAssembly\\.instantiateStreaming\\(fetch\\([\"']kvamel\\.wasm[\"']\\),${blank}(${name})\\)")
set(fallback "WebAssembly\\.instantiate\\(Module(\\.wasm|\\[[\"']wasm[\"']\\]),${blank}${name}\\)")
set(both "\\(WebAssembly\\.instantiateStreaming${blank}\\?${blank}${streaming}${blank}:${blank}${fallback}\\)")
string(REGEX MATCH "${both}" found "${script}")
if(NOT found)
    set(both "${streaming}")
    string(REGEX MATCH "${both}" found "${script}")
endif()
# The loader must take an instance as well as {module, instance}: that is
# what WebAssembly.instantiate gives for a compiled module.
string(REGEX MATCH "\\.instance${blank}\\.${blank}exports" instance_only "${script}")
if(NOT found OR instance_only)
    message(FATAL_ERROR "${SCRIPT}: emcc's loader does not start the module as expected")
endif()
string(REGEX REPLACE "${both}" "Module.compiled.then(function(compiled){return WebAssembly.instantiate(compiled,\\1)})"
       script "${script}")
file(WRITE ${SCRIPT} "${script}")
