// The first script the document names, and a small one: it begins to fetch
// and compile kvamel.wasm while the page's own script is still on its way,
// and hands the compile to it (Module.compiled), whose loader instantiates
// it. Where the page cannot start, kvamel.js says why; where kvamel.js came
// first, it has started the compile itself.
"use strict";
var Module;
if (!Module && location.protocol !== "file:" && typeof WebAssembly === "object") {
  Module = { compiled: WebAssembly.compileStreaming(fetch("kvamel.wasm")) };
}
