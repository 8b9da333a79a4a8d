// The first script the document names, and a small one: it begins to fetch
// and compile kvamel.wasm while the page's own script is still on its way,
// and hands the compile to it (Module.compiled), whose loader instantiates
// it, and the bytes (Module.bytes), once which the page's script prepares
// its first window while the compile runs. Where the page cannot start,
// kvamel.js says why; where kvamel.js came first, it has started the
// compile itself.
"use strict";
var Module;
if (!Module && location.protocol !== "file:" && typeof WebAssembly === "object") {
    // Compiled from the whole file, which the browser decodes off the page's
    // thread, rather than as it streams in, which it decodes on it; refused
    // as a streaming start refuses it.
    const bytes = fetch("kvamel.wasm").then((response) => {
        const type = response.headers.get("Content-Type");
        if (!response.ok || type !== "application/wasm") {
            throw new TypeError(`kvamel.wasm: ${response.status} ${type}`);
        }
        return response.arrayBuffer();
    });
    Module = { bytes, compiled: bytes.then((wasm) => WebAssembly.compile(wasm)) };
}
