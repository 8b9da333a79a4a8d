// Start and failure: the wasm's compile begun, a page that cannot start
// saying why, and what follows the start window's first draw. Put together
// last, so its statements run with every other part in place.

// The wasm compiles from the moment the document names start.js; where
// that did not run, from here. The loader after this script instantiates
// what it is handed. Nothing starts where the page cannot run.
const asFile = location.protocol === "file:";
const missing = asFile ? "" : lacking();
const early = typeof Module === "object" && Module !== null ? Module : {};
if (early.compiled && missing) early.compiled.catch(() => {});
Module = {
    compiled:
        asFile || missing
            ? new Promise(() => {})
            : early.compiled || WebAssembly.compileStreaming(fetch("kvamel.wasm")),
};
let running = false;
let failure = null;

// A page that cannot start says why, in words a pupil can pass on, and
// offers to try again; the retry fetches the program past the HTTP cache,
// which may keep a broken copy.
function fail(text) {
    if (failure) return;
    const retry = make("button", { type: "button", id: "retry" }, "Повторить");
    retry.addEventListener("click", () =>
        Promise.all(
            ["start.js", "kvamel.js", "kvamel.wasm"].map((file) => fetch(file, { cache: "reload" }).catch(() => {})),
        ).then(() => location.reload()),
    );
    failure = make(
        "div",
        { id: "failure", role: "alert" },
        make("h2", {}, "Квамель не запустился"),
        make("p", {}, text),
        retry,
    );
    desktop.append(failure);
    retry.focus();
}

// What the browser lacks of what the page uses, if anything: WebAssembly
// with bulk memory (a module that fills its memory validates only then),
// style sheets made by script, popovers and mixed colours. Chrome 114,
// Firefox 125 and Safari 17 have them all, and each starts a module while
// it streams in, as the loader does.
function lacking() {
    if (typeof WebAssembly !== "object") return "WebAssembly";
    const fill = [
        0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 5, 3, 1, 0, 0, 10, 13, 1, 11, 0, 65, 0, 65, 0, 65,
        0, 252, 11, 0, 11,
    ];
    if (!WebAssembly.validate(new Uint8Array(fill))) return "нужной версии WebAssembly";
    const sheets = typeof ShadowRoot === "function" && "adoptedStyleSheets" in ShadowRoot.prototype;
    const popovers = "showPopover" in HTMLElement.prototype;
    const colours = typeof CSS === "object" && CSS.supports("color", "color-mix(in srgb, red, blue)");
    return sheets && popovers && colours ? "" : "нужных странице возможностей";
}

async function whyNotStarted(reason) {
    let response;
    try {
        response = await fetch("kvamel.wasm", { cache: "reload" });
    } catch {
        return "Нет связи с сервером: kvamel.wasm не загрузился.";
    }
    if (!response.ok) return `Сервер не отдал kvamel.wasm (ошибка ${response.status}).`;
    const type = response.headers.get("Content-Type");
    if (type !== "application/wasm") {
        return `Сервер отдаёт kvamel.wasm как «${type}», а нужно «application/wasm».`;
    }
    if (!WebAssembly.validate(await response.arrayBuffer())) {
        return "Файл kvamel.wasm повреждён или загружен не весь.";
    }
    return `Ошибка запуска: ${(reason && reason.message) || reason}.`;
}

// A new version is kept and takes over the page's next load; until the
// pupil chooses, what they typed stays.
let offered = false;
function offerUpdate() {
    if (offered) return;
    offered = true;
    const now = make("button", { type: "button", id: "update-now" }, "обновить");
    now.addEventListener("click", () => location.reload());
    desktop.append(make("div", { id: "update", role: "status" }, "Доступна новая версия — ", now));
}

// main() has drawn the start window and given it the focus: what the page
// does from then on, and the service worker that keeps it for offline use.
function started() {
    running = true;
    performance.mark("kvamel-ready");
    watchKeyboard();
    coarse.addEventListener("change", rearrange);
    // After the window's first frame.
    requestAnimationFrame(() => setTimeout(browserSeparator));
    matchMedia("(prefers-color-scheme: dark)").addEventListener("change", () => {
        for (const name of windows.keys()) kvamelRecolour(name);
    });
    if ("serviceWorker" in navigator) {
        // The first worker taking the page is no update.
        let kept = !!navigator.serviceWorker.controller;
        navigator.serviceWorker.addEventListener("controllerchange", () => {
            if (kept) offerUpdate();
            kept = true;
        });
        // Where Trusted Types are required, the worker's address is one too.
        const types = self.trustedTypes;
        Promise.resolve()
            .then(() =>
                navigator.serviceWorker.register(
                    types
                        ? types.createPolicy("kvamel", { createScriptURL: () => "sw.js" }).createScriptURL("")
                        : "sw.js",
                    { updateViaCache: "none" },
                ),
            )
            .catch(() => {});
    }
}

// Opened as a file, the page may not even read its own style sheet.
if (asFile) {
    fail("Страница открыта как файл (file://), а Квамелю нужен веб-сервер (http:// или https://).");
} else {
    followHistory();
    closeWorkingOutside();
    if (missing) {
        fail(`В этом браузере нет ${missing}. Нужен Chrome 114, Firefox 125, Safari 17 или новее.`);
    }
    // The loader's start has no handler of its own.
    addEventListener("unhandledrejection", (event) => {
        if (running) return;
        event.preventDefault();
        whyNotStarted(event.reason).then(fail);
    });
    connect();
    // What the first window needs of the style sheet and the fonts, while
    // the wasm compiles: the rules, the minimum font size and each face's
    // lookup. Where start.js fetched the wasm, taken once its bytes are in
    // the compile's hands (this script's run would otherwise hold them up),
    // and at the latest before the instance starts.
    if (!missing) {
        Module.compiled = Module.compiled.then((module) => (prepare(), module));
        if (early.bytes) early.bytes.then(prepare, () => {});
        else prepare();
    }
}
