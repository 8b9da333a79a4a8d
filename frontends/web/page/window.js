// Drawing a window: a panel of the page for each window the model
// describes, its controls in their boxes, placed, raised and closed, and
// arranged for the desktop or the one column.

const desktop = document.getElementById("desktop");
const windows = new Map(); // window name -> its panel
let topmost = 0;

// An element with its properties (attributes where the name has a dash,
// and the role) and children: the page builds its DOM without markup.
function make(tag, properties, ...children) {
    const made = document.createElement(tag);
    for (const [key, value] of Object.entries(properties)) {
        if (key.includes("-") || key === "role") made.setAttribute(key, value);
        else made[key] = value;
    }
    made.append(...children);
    return made;
}

function controlOf(panel, name) {
    return panel.root.getElementById(name);
}

function namedControls(panel, names) {
    return names.split("\t").map((name) => controlOf(panel, name));
}

function bringToFront(panel) {
    topmost += 1;
    panel.host.style.zIndex = String(topmost);
    for (const other of windows.values()) other.host.classList.toggle("active", other === panel);
}

function colour(element, value, property) {
    if (!value) return;
    if (value.system !== undefined) element.dataset[property] = String(value.system);
    else element.style.setProperty(property === "back" ? "background" : "color", `rgb(${value.rgb.join(",")})`);
}

function draw(model) {
    const host = document.createElement("section");
    host.id = model.name;
    host.className = "window";
    host.setAttribute("aria-label", model.caption);
    const root = host.attachShadow({ mode: "open" });
    root.adoptedStyleSheets = [sheet];
    const panel = { host, root, model, lastFocus: null, start: model.start };

    const title = titleBar(panel);
    const client = make("div", { className: "client" });
    client.style.width = `${model.width}px`;
    client.style.height = `${model.height}px`;
    root.append(title, client);

    const prompts = new Map(model.prompts.map(([label, field]) => [label, field]));
    for (const c of model.controls) {
        (c.parent ? root.getElementById(c.parent) : client).append(makeControl(panel, c, prompts));
    }
    setRows(panel);
    root.append(faultDialog());

    root.addEventListener("keydown", (event) => navigate(panel, event));
    root.addEventListener("focusin", (event) => {
        if (model.focus.includes(event.target.id)) panel.lastFocus = event.target;
    });
    host.addEventListener("pointerdown", () => bringToFront(panel), true);

    desktop.append(host);
    arrange(panel);
    measureRooms(panel);
    place(panel);
    windows.set(model.name, panel);
}

// The window's caption, which moves it, with a close box on all but the
// start window.
function titleBar(panel) {
    const title = make("div", { className: "title" });
    title.append(make("span", { className: "title-text" }, panel.model.caption));
    if (!panel.start) {
        panel.close = make("button", { type: "button", className: "close", "aria-label": "Закрыть" }, "✕");
        panel.close.addEventListener("click", () => closeWindow(panel));
        title.append(panel.close);
    }
    movable(panel, title);
    return title;
}

// One control of the model's description, in its box and colours.
function makeControl(panel, c, prompts) {
    let element;
    switch (c.kind) {
        case "frame":
            element = makeFrame(c);
            break;
        case "button":
            element = document.createElement("button");
            element.type = "button";
            element.textContent = c.caption;
            element.addEventListener("click", () => press(panel, c.name));
            break;
        case "field":
            element = makeField(panel, c);
            break;
        case "result":
            element = makeResult(panel, c);
            break;
        default:
            element = makeLabel(c, prompts);
    }
    element.id = c.name;
    element.caption = c.caption;
    element.classList.add(c.kind);
    const [left, top, width, height] = c.box;
    Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
    colour(element, c.back, "back");
    colour(element, c.text, "text");
    if (c.badgeFont) element.classList.add("badge-font");
    if (c.selectable) element.classList.add("selectable");
    return element;
}

function makeFrame(c) {
    const element = document.createElement("div");
    element.setAttribute("role", "group");
    element.append(make("span", { className: "frame-caption", id: `${c.name}-caption` }, c.caption));
    element.setAttribute("aria-labelledby", element.firstChild.id);
    return element;
}

function makeField(panel, c) {
    const element = document.createElement("input");
    element.type = "text";
    element.autocomplete = "off";
    element.spellcheck = false;
    // The whole keyboard: a number needs «.», «-» and «e», which a
    // decimal keypad lacks where its separator is «,».
    const keyboard = { inputmode: "text", enterkeyhint: "done", autocapitalize: "off", autocorrect: "off" };
    for (const key of Object.keys(keyboard)) element.setAttribute(key, keyboard[key]);
    element.addEventListener("input", () => kvamelEdited(panel.model.name, c.name));
    return element;
}

function makeResult(panel, c) {
    const element = document.createElement("output");
    element.setAttribute("aria-live", "off");
    element.setAttribute("aria-description", c.description);
    element.addEventListener("contextmenu", (event) => offerCopy(panel, element, event));
    // A finger has no right button, and a long press gives no
    // contextmenu on every phone: a tap offers the same menu.
    element.addEventListener("click", (event) => {
        if (event.pointerType === "touch" || event.pointerType === "pen" || coarse.matches) {
            offerCopy(panel, element, event);
        }
    });
    return element;
}

function makeLabel(c, prompts) {
    const element = document.createElement(prompts.has(c.name) ? "label" : "div");
    if (prompts.has(c.name)) element.htmlFor = prompts.get(c.name);
    // A formula is read aloud in the model's words; the eye gets the caption.
    if (c.spoken) {
        element.append(
            make("span", { "aria-hidden": "true" }, c.caption),
            make("span", { className: "unseen" }, c.spoken),
        );
    } else {
        element.textContent = c.caption;
    }
    return element;
}

// The model's rows for one column: a caption beside what it names, or
// one control across; the frames and the window's own controls in the
// order of their first rows.
function setRows(panel) {
    const counted = new Map();
    panel.model.rows.forEach(([caption, value], i) => {
        const element = controlOf(panel, value);
        const holder = element.parentElement.classList.contains("frame") ? element.parentElement : element;
        if (!holder.style.order) holder.style.order = String(i);
        // Row 1 is the frame's caption.
        const row = String((counted.get(holder) || 1) + 1);
        counted.set(holder, +row);
        element.style.gridRow = row;
        if (caption) {
            controlOf(panel, caption).style.gridRow = row;
            controlOf(panel, caption).classList.add("named");
        } else {
            element.classList.add("whole");
        }
    });
}

// A window's message, shown by report.
function faultDialog() {
    const dialog = make("dialog", {
        role: "alertdialog",
        "aria-labelledby": "fault-title",
        "aria-describedby": "fault-text",
    });
    const form = make("form", { method: "dialog" }, make("button", { id: "fault-ok" }, "ОК"));
    dialog.append(make("h2", { id: "fault-title" }, "Квамель"), make("p", { id: "fault-text" }), form);
    return dialog;
}

// Where a new window opens: the start window at the top left, each
// calculator window below it and beside the ones before, or below them
// all where the page is too narrow for one more beside.
function place(panel) {
    const gap = 16;
    let left = gap;
    let top = gap;
    if (!panel.start) {
        const start = [...windows.values()].find((other) => other.start).host;
        top = start.offsetTop + start.offsetHeight + gap;
        for (const other of windows.values()) {
            if (!other.start) left = Math.max(left, other.host.offsetLeft + other.host.offsetWidth + gap);
        }
        if (left + panel.host.offsetWidth > document.documentElement.clientWidth) {
            left = gap;
            for (const other of windows.values()) {
                if (!other.start) top = Math.max(top, other.host.offsetTop + other.host.offsetHeight + gap);
            }
        }
    }
    panel.host.style.left = `${left}px`;
    panel.host.style.top = `${top}px`;
}

// One window at a time in one column, where the widest window, its border
// and the gaps beside it and a scroll bar would not fit the viewport, or
// where the minimum font size outgrows the smallest captions the desktop
// boxes are fitted with (9 px; from 10 px on some are cut).
// And wherever the primary pointer is a finger: the desktop boxes are
// drawn to the layouts' pixels, too small to hit, and a 44-pixel target
// in each would no longer fit them.
let narrow = false;
const coarse = matchMedia("(pointer: coarse)");
function narrowNow() {
    return innerWidth < texts.widest + 2 + 3 * 16 || minimumFont() > 9 || coarse.matches;
}

// A panel in the page's present arrangement; in one column its close box
// is the way back to the start window.
function arrange(panel) {
    panel.host.classList.toggle("narrow", narrow);
    if (!panel.close) return;
    panel.close.textContent = narrow ? texts.back : "✕";
    if (narrow) panel.close.removeAttribute("aria-label");
    else panel.close.setAttribute("aria-label", "Закрыть");
}

// The viewport changed: each window arranged again and, in one column or
// on a change between the two, its fonts and results fitted again.
let across = 0;
function rearrange() {
    const now = narrowNow();
    if (now === narrow && (!now || innerWidth === across)) return;
    narrow = now;
    across = innerWidth;
    desktop.classList.toggle("narrow", narrow);
    for (const panel of windows.values()) {
        arrange(panel);
        measureRooms(panel);
        kvamelRelayout(panel.model.name);
    }
}

function openWindows() {
    return [...windows.values()].filter((panel) => !panel.host.hidden);
}

// A window drawn the first time, or shown again, and brought to the front.
function raise(name) {
    const panel = windows.get(name);
    if (pressing) panel.opener = controlOf(pressing.panel, pressing.button);
    const opening = panel.host.hidden || !panel.raised;
    panel.raised = true;
    panel.host.hidden = false;
    bringToFront(panel);
    if (opening && !panel.start) opened({ panel });
    // On a touch screen a field's focus brings up the keyboard over half
    // the window: the window's own way out takes it until a tap chooses.
    if (coarse.matches && opening && panel.close) panel.close.focus();
    else if (opening) (panel.lastFocus || controlOf(panel, panel.model.focus[0])).focus();
    else if (!panel.root.activeElement) (panel.lastFocus || controlOf(panel, panel.model.focus[0])).focus();
}

// The focus goes back to the start window's button that opened it.
function closeWindow(panel, fromHistory) {
    closeWorking(panel, fromHistory);
    if (!fromHistory) closed(panel);
    panel.host.hidden = true;
    const start = [...windows.values()].find((other) => other.start);
    bringToFront(start);
    (panel.opener || start.lastFocus || stops(start)[0]).focus();
}

function movable(panel, handle) {
    handle.addEventListener("pointerdown", (event) => {
        // A finger or pen scrolls the page instead.
        if (event.button !== 0 || event.pointerType !== "mouse" || narrow || event.target.closest(".close")) return;
        const from = { x: event.clientX - panel.host.offsetLeft, y: event.clientY - panel.host.offsetTop };
        handle.setPointerCapture(event.pointerId);
        const move = (e) => {
            panel.host.style.left = `${Math.max(0, e.clientX - from.x)}px`;
            panel.host.style.top = `${Math.max(0, e.clientY - from.y)}px`;
        };
        const stop = () => {
            handle.removeEventListener("pointermove", move);
            handle.removeEventListener("pointerup", stop);
        };
        handle.addEventListener("pointermove", move);
        handle.addEventListener("pointerup", stop);
    });
}

// The mark of a field whose text was read only in part, or none for "":
// a sign inside the field's end, the note as its tooltip and description.
function mark(input, note) {
    let sign = input.sign;
    if (!sign) {
        if (!note) return;
        sign = input.sign = document.createElement("span");
        sign.className = "mark";
        sign.setAttribute("aria-hidden", "true");
        sign.textContent = "⚠";
        const { left, top, width, height } = input.style;
        Object.assign(sign.style, { left: `calc(${left} + ${width} - 1.4em)`, top, height, lineHeight: height });
        sign.style.gridRow = input.style.gridRow;
        sign.note = document.createElement("span");
        sign.note.id = `${input.id}-note`;
        sign.note.hidden = true;
        input.after(sign, sign.note);
    }
    sign.hidden = !note;
    sign.note.textContent = note;
    input.title = note;
    input.classList.toggle("partly", !!note);
    if (note) input.setAttribute("aria-describedby", sign.note.id);
    else input.removeAttribute("aria-describedby");
}
