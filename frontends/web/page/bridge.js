// The bridge: how the script calls the library (strings handed over in its
// memory), and what the library calls in the script (Module.page). Both are
// declared in ../bridge.calls; the build writes the library's functions as
// the script calls them (kvamelClick and the others) from it.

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

// The shortcuts of a frame's results (all copied, and the workings), the
// way back and the widest window, from the model at the start.
const texts = {};

// The press under way: a window it opens knows where it was opened from.
let pressing = null;

function press(panel, button) {
    pressing = { panel, button };
    try {
        kvamelClick(panel.model.name, button);
    } finally {
        pressing = null;
    }
}

// What a press changed, as the model words it, said once by the page's
// live region.
function say(text) {
    said.textContent = "";
    setTimeout(() => (said.textContent = text), 50);
}

// A window's description as the model hands it over, call by call, until
// it is drawn; a result's menu likewise, item by item.
let described = null;
let menu = null;

// A result's menu as the model has it now.
function resultMenu(panel, output) {
    menu = [];
    kvamelResultMenu(panel.model.name, output.id, coarse.matches);
    const items = menu;
    menu = null;
    return items;
}

// A key's code as KeyboardEvent.code names it, from the model's letter.
function keyCode(key) {
    return `Key${String.fromCharCode(key)}`;
}

// A colour of the model's description: 0 none, 1 a system colour by its
// index, 2 a fixed one as 0xRRGGBB.
function describedColour(kind, value) {
    if (kind === 0) return null;
    if (kind === 1) return { system: value };
    return { rgb: [(value >> 16) & 255, (value >> 8) & 255, value & 255] };
}

const page = {
    // main() has drawn the start window and given it the focus.
    started(control, shift, key) {
        Object.assign(texts, { control, shift, code: keyCode(key) });
        started();
    },
    workingShortcut(control, shift, key) {
        texts.working = { control, shift, code: keyCode(key) };
    },
    workingScale(scale) {
        document.documentElement.style.setProperty("--working-scale", String(scale));
    },
    separator: browserSeparator,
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
    describeWindow(name, caption, width, height, start, buttonAir, badgePoints) {
        described = { name, caption, width, height, start, buttonAir, badgePoints };
        Object.assign(described, { controls: [], focus: [], prompts: [], rows: [] });
    },
    describeControl(name, kind, parent, caption, left, top, width, height, ...rest) {
        const [backKind, back, textKind, text, badgeFont, selectable, spoken, description] = rest;
        const box = [left, top, width, height];
        const c = {
            name,
            kind,
            parent,
            caption,
            box,
            back: describedColour(backKind, back),
            text: describedColour(textKind, text),
            badgeFont,
        };
        if (selectable) c.selectable = true;
        if (spoken !== null) c.spoken = spoken;
        if (description !== null) c.description = description;
        described.controls.push(c);
    },
    describeFocus(name) {
        described.focus.push(name);
    },
    describePrompt(label, field) {
        described.prompts.push([label, field]);
    },
    describeRow(caption, value) {
        described.rows.push([caption, value]);
    },
    draw() {
        draw(described);
        described = null;
    },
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
    setFont(name, names, size, pixels) {
        for (const element of namedControls(windows.get(name), names)) useFont(element, fontFor(element, size, pixels));
    },
    fieldText(name, field) {
        return controlOf(windows.get(name), field).value;
    },
    resultFits(name, label, text, size, pixels, wide, tall) {
        return resultFits(controlOf(windows.get(name), label), text, fontShorthand(size, pixels, family), wide, tall);
    },
    writeResult(name, label, shown, title, description, stale, worked) {
        const element = controlOf(windows.get(name), label);
        element.dataset.worked = worked ? "1" : "";
        element.textContent = shown;
        element.title = title;
        element.setAttribute("aria-description", description);
        element.classList.toggle("stale", stale);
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
    menuItem(command, text, shortcut, enabled) {
        menu.push({ command, text, shortcut, enabled });
    },
    copy(text) {
        navigator.clipboard.writeText(text).catch(() => {});
    },
    showNote,
    working: showWorking,
    workingFits,
    workingLines(name, text) {
        windows.get(name).root.getElementById("working-text").textContent = text;
    },
    report,
    announce: say,
};

// emcc's minimal loader finds the page's side here, and the bridge's
// bodies what a text handed back goes into the library's memory with.
function connect() {
    Object.assign(Module, { page, handOver });
}
