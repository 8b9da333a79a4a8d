// The bridge: how the script calls the library (strings handed over in its
// memory), and the functions the library calls back (Module.page).

const said = document.getElementById("said");

// A string into the library's memory as UTF-8; the library frees it.
function handOver(value) {
    const bytes = new TextEncoder().encode(value);
    const pointer = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, pointer);
    HEAPU8[pointer + bytes.length] = 0;
    return pointer;
}

// Calls the library with strings handed over and freed after.
function call(entry, ...args) {
    const pointers = args.map((a) => (typeof a === "string" ? handOver(a) : a));
    try {
        return entry(...pointers);
    } finally {
        pointers.forEach((p, i) => typeof args[i] === "string" && _free(p));
    }
}

// The menus' texts and shortcut, from the model at the start.
const texts = {};

// What one press changed, said once by the page's live region: the
// results written, or the fault's message.
let pressing = null;

function press(panel, button) {
    pressing = { panel, button, said: [] };
    try {
        call(_kvamel_click, panel.model.name, button);
        if (pressing.said.length) say(pressing.said.join("\n"));
    } finally {
        pressing = null;
    }
}

function say(text) {
    said.textContent = "";
    setTimeout(() => (said.textContent = text), 50);
}

// A result's menu as the model has it now, one call per item.
function resultMenu(panel, output) {
    page.menu = [];
    call(_kvamel_result_menu, panel.model.name, output.id, +coarse.matches);
    const items = page.menu;
    delete page.menu;
    return items;
}

// A key's code as KeyboardEvent.code names it, from the model's letter.
function keyCode(key) {
    return `Key${String.fromCharCode(key)}`;
}

const page = {
    // main() has drawn the start window and given it the focus.
    started(copy, copyAll, shortcut, control, shift, key) {
        Object.assign(texts, { copy, copyAll, shortcut, control: !!control, shift: !!shift, code: keyCode(key) });
        started();
    },
    separator() {
        return handOver(browserSeparator());
    },
    narrow() {
        return narrow;
    },
    // main()'s first call: the WebAssembly is compiled and running.
    arrange(back, widest) {
        performance.mark("kvamel-main");
        Object.assign(texts, { back, widest });
        rearrange();
        addEventListener("resize", rearrange);
    },
    draw,
    raise,
    lineHeight(name, size, pixels) {
        return lineHeightOf(fontShorthand(size, pixels, family));
    },
    setWindowFont(name, size, pixels) {
        const panel = windows.get(name);
        panel.windowFont = fontShorthand(size, pixels, family);
        for (const element of panel.root.querySelectorAll(".client *:not(.caption > *)"))
            useFont(element, panel.windowFont);
        for (const element of panel.root.querySelectorAll(".badge-font"))
            useFont(element, fontFor(element, panel.model.badgePoints, false));
    },
    captionsFit(name, names, size, pixels, stretch, wide, tall) {
        const panel = windows.get(name);
        return namedControls(panel, names).every((element) =>
            captionFits(element, fontFor(element, size, pixels), wide, tall, panel.model.buttonAir),
        );
    },
    setFont(name, names, size, pixels, stretch) {
        for (const element of namedControls(windows.get(name), names)) useFont(element, fontFor(element, size, pixels));
    },
    fieldText(name, field) {
        return handOver(controlOf(windows.get(name), field).value);
    },
    resultFits(name, label, text, size, pixels, wide, tall) {
        return resultFits(controlOf(windows.get(name), label), text, fontShorthand(size, pixels, family), wide, tall);
    },
    writeResult(name, label, shown, title, description, stale, worked) {
        const element = controlOf(windows.get(name), label);
        element.dataset.worked = worked ? "1" : "";
        element.textContent = shown;
        element.title = title;
        element.setAttribute("aria-description", (description = aloud(description)));
        element.classList.toggle("stale", !!stale);
        if (pressing && !stale) pressing.said.push(`${description}: ${title}`);
    },
    mark(name, field, note) {
        mark(controlOf(windows.get(name), field), note);
    },
    // A colour as the window draws it, or for "" a control's background.
    rgb(name, control, colour) {
        const panel = windows.get(name);
        if (!colour) return packed(getComputedStyle(controlOf(panel, control)).backgroundColor);
        const client = panel.root.querySelector(".client");
        client.style.color = colour;
        const value = packed(getComputedStyle(client).color);
        client.style.color = "";
        return value;
    },
    setTextColour(name, names, colour) {
        for (const element of namedControls(windows.get(name), names)) element.style.color = colour;
    },
    copy(text) {
        navigator.clipboard.writeText(text).catch(() => {});
    },
    showNote,
    workingTexts(command, control, shift, key) {
        texts.working = { command, control: !!control, shift: !!shift, code: keyCode(key) };
    },
    working: showWorking,
    workingFits,
    workingLines(name, text) {
        windows.get(name).root.getElementById("working-text").textContent = text;
    },
    report,
};

// emcc's minimal loader finds the page's side here; the tests read what
// the model described of a window that is open.
function connect() {
    Object.assign(Module, {
        page,
        describe(name) {
            return windows.get(name).model;
        },
        // The menus' texts and shortcuts, as the model gave them.
        texts() {
            return texts;
        },
    });
}
