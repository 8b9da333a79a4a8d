// Menus and popovers: a result's menu, a working in the top layer, a
// field's note shown under it, and a window's message.

// Where a popover of the top layer stands: at (x, y), or above y where it
// would pass the viewport's bottom, and within the viewport's sides.
function placeInside(box, x, y, above) {
    const width = document.documentElement.clientWidth;
    const height = innerHeight;
    const r = box.getBoundingClientRect();
    box.style.left = `${Math.max(8, Math.min(x, width - r.width - 8))}px`;
    const top = y + r.height <= height - 8 ? y : above - r.height;
    box.style.top = `${Math.max(8, Math.min(top, height - r.height - 8))}px`;
}

// A result's menu, its items the model's: in the top layer, so no
// window's edge cuts it, and inside the viewport. The shortcuts shown
// where there is a keyboard to press them.
function offerCopy(panel, output, event) {
    event.preventDefault();
    const menu = panel.root.getElementById("copy-menu") || copyMenu(panel);
    const items = resultMenu(panel, output);
    menu.replaceChildren(...items.map((entry) => menuItem(panel, menu, output, entry)));
    menu.classList.toggle(
        "keys",
        items.some((entry) => entry.shortcut),
    );
    // A tap has no point worth keeping: the menu goes under the result.
    const r = output.getBoundingClientRect();
    const at =
        event.type === "contextmenu"
            ? { x: event.clientX, y: event.clientY, above: event.clientY }
            : { x: r.left, y: r.bottom, above: r.top };
    menu.style.left = "0px";
    menu.style.top = "0px";
    if (!menu.matches(":popover-open")) menu.showPopover();
    placeInside(menu, at.x, at.y, at.above);
    const first = menu.querySelector("button:enabled");
    if (first) first.focus();
}

// The menu's popover, made on its first use in a window: it goes with the
// focus, Escape puts it away, the arrows go round its items.
function copyMenu(panel) {
    const menu = make("div", { id: "copy-menu", role: "menu", popover: "auto" });
    menu.addEventListener("focusout", (e) => {
        if (!menu.contains(e.relatedTarget) && menu.matches(":popover-open")) menu.hidePopover();
    });
    menu.addEventListener("keydown", (e) => {
        if (e.key === "Escape") {
            e.stopPropagation();
            e.preventDefault();
            menu.hidePopover();
            if (panel.lastFocus) panel.lastFocus.focus();
        }
        if (e.key === "ArrowDown" || e.key === "ArrowUp") {
            e.preventDefault();
            const items = [...menu.querySelectorAll("button:enabled")];
            const at = items.indexOf(panel.root.activeElement);
            items[(at + (e.key === "ArrowDown" ? 1 : items.length - 1)) % items.length].focus();
        }
    });
    panel.root.append(menu);
    return menu;
}

// One of the model's items, chosen through the controller.
function menuItem(panel, menu, output, entry) {
    const ids = ["copy", "copy-all", "show-working"];
    const item = make("button", { type: "button", role: "menuitem", id: ids[entry.command] }, entry.text);
    item.disabled = !entry.enabled;
    if (entry.shortcut) {
        item.setAttribute("aria-keyshortcuts", entry.shortcut.replace("Ctrl", "Control"));
        item.append(make("kbd", { "aria-hidden": "true" }, entry.shortcut));
    }
    item.addEventListener("click", () => {
        menu.hidePopover();
        panel.workingFor = output;
        kvamelChoose(panel.model.name, output.id, entry.command);
    });
    return item;
}

// A tap or click outside an open working closes it and does nothing else.
function closeWorkingOutside() {
    let outside = false;
    addEventListener(
        "pointerdown",
        (event) => {
            outside = false;
            for (const panel of windows.values()) {
                const box = panel.root.getElementById("working");
                if (box && box.matches(":popover-open") && !event.composedPath().includes(box)) {
                    outside = true;
                    event.preventDefault();
                    event.stopPropagation();
                }
            }
        },
        true,
    );
    for (const type of ["click", "contextmenu"]) {
        addEventListener(
            type,
            (event) => {
                if (!outside) return;
                outside = false;
                event.preventDefault();
                event.stopPropagation();
                for (const panel of windows.values()) closeWorking(panel);
            },
            true,
        );
    }
}

// A working, in a popover of the top layer inside the viewport: on the
// desktop under the control it was asked from, or above it where there
// is no room below; in one column a sheet at the viewport's foot. It
// scrolls within itself, its text can be selected, and screen readers
// hear it.
function showWorking(name, title, text) {
    const panel = windows.get(name);
    const box = panel.root.getElementById("working") || workingBox(panel);
    panel.root.getElementById("working-title").textContent = title;
    panel.workingText = text;
    box.classList.toggle("sheet", narrow);
    if (!box.matches(":popover-open")) {
        box.showPopover();
        opened({ panel, working: box });
    }
    fitWorking(panel);
    panel.root.getElementById("working-text").focus();
}

function workingBox(panel) {
    const close = make("button", { type: "button", id: "working-close" }, "Закрыть");
    close.addEventListener("click", () => closeWorking(panel));
    const box = make(
        "div",
        { id: "working", popover: "manual", role: "dialog", "aria-labelledby": "working-title" },
        make("div", { className: "working-head" }, make("h2", { id: "working-title" }), close),
        make("pre", { id: "working-text", tabIndex: 0, "aria-live": "polite" }),
    );
    box.addEventListener("toggle", (e) => {
        if (e.newState === "closed" && panel.lastFocus) panel.lastFocus.focus();
    });
    // Esc closes the working, not its window.
    box.addEventListener("keydown", (e) => {
        if (e.key !== "Escape") return;
        e.stopPropagation();
        e.preventDefault();
        closeWorking(panel);
    });
    // A new viewport breaks the lines anew, at the model's marks, and
    // places the working again.
    addEventListener("resize", () => {
        if (!box.matches(":popover-open")) return;
        box.classList.toggle("sheet", narrow);
        fitWorking(panel);
    });
    panel.root.append(box);
    return box;
}

function closeWorking(panel, fromHistory) {
    const box = panel.root.getElementById("working");
    if (!box || !box.matches(":popover-open")) return;
    if (!fromHistory) closed(box);
    box.hidePopover();
}

// A working's lines broken at the model's marks for the room its text box
// has, and the working placed; broken again where a scroll bar came or
// went with the new lines and changed that room.
function fitWorking(panel) {
    const text = panel.root.getElementById("working-text");
    const bar = () => text.offsetWidth - text.clientWidth;
    for (let tries = 0; tries < 2; tries += 1) {
        panel.workingBar = bar();
        kvamelWrapWorking(panel.model.name, panel.workingText);
        placeWorking(panel);
        if (bar() === panel.workingBar) break;
    }
}

// On the desktop under the control the working was asked from, or above
// it where there is no room below; in one column the sheet stands where
// its style puts it.
function placeWorking(panel) {
    const box = panel.root.getElementById("working");
    if (narrow) {
        for (const side of ["left", "top", "maxHeight"]) box.style[side] = "";
        return;
    }
    const under = (panel.workingFor || panel.host).getBoundingClientRect();
    const height = innerHeight;
    box.style.maxHeight = `${height - 16}px`;
    box.style.left = "0px";
    box.style.top = "0px";
    const tall = box.getBoundingClientRect().height;
    const below = height - 8 - (under.bottom + 2);
    const above = under.top - 2 - 8;
    let top = under.bottom + 2;
    if (tall > below && tall <= above) top = under.top - 2 - tall;
    else if (tall > below && Math.max(below, above) >= height / 3) {
        // Too tall for either side: the larger, and it scrolls.
        box.style.maxHeight = `${Math.max(below, above)}px`;
        top = below >= above ? under.bottom + 2 : 8;
    } else if (tall > below) {
        top = 8;
    }
    placeInside(box, under.left, top, top);
}

// Whether a working's line fits its text box at the widest it may grow:
// the sheet's width in one column, else the popover's widest; less the
// box's padding and the scroll bar it has.
let workingCanvas = null;
function workingFits(name, line) {
    const panel = windows.get(name);
    const box = panel.root.getElementById("working");
    const text = panel.root.getElementById("working-text");
    const textStyle = getComputedStyle(text);
    const outer = box.classList.contains("sheet")
        ? box.clientWidth
        : Math.min(40 * parseFloat(getComputedStyle(box).fontSize), innerWidth - 16);
    const widest =
        outer - parseFloat(textStyle.paddingLeft) - parseFloat(textStyle.paddingRight) - (panel.workingBar || 0);
    const measure = (workingCanvas ||= document.createElement("canvas")).getContext("2d");
    measure.font = textStyle.font;
    return measure.measureText(line).width <= widest ? 1 : 0;
}

// A field's note shown under it without hovering, until the user's next
// act that the model says takes it away; the model says it with what the
// press changed.
const noteActs = { key: 0, click: 1, tap: 2 };
function showNote(name, field, note) {
    const panel = windows.get(name);
    const input = controlOf(panel, field);
    let shown = panel.root.getElementById("shown-note");
    if (!shown) {
        shown = make("div", { id: "shown-note", role: "note" });
        panel.root.querySelector(".client").append(shown);
    }
    shown.textContent = note;
    const box = input.getBoundingClientRect();
    const client = panel.root.querySelector(".client").getBoundingClientRect();
    Object.assign(shown.style, { left: `${box.left - client.left}px`, top: `${box.bottom - client.top + 2}px` });
    shown.hidden = false;
    if (shown.hide) for (const type of ["keydown", "pointerdown"]) document.removeEventListener(type, shown.hide, true);
    shown.hide = (event) => {
        const act = event.type === "keydown" ? "key" : event.pointerType === "mouse" ? "click" : "tap";
        if (!kvamelNoteGoes(noteActs[act])) return;
        shown.hidden = true;
        for (const type of ["keydown", "pointerdown"]) document.removeEventListener(type, shown.hide, true);
    };
    const hide = shown.hide;
    // After this press's own events have passed.
    setTimeout(() => {
        if (shown.hide !== hide || shown.hidden) return;
        for (const type of ["keydown", "pointerdown"]) document.addEventListener(type, hide, true);
    });
}

// A window's message, modal to its own panel only: the other windows stay
// usable. Its close gives the focus back to the button pressed.
function report(name, button, title, message) {
    const panel = windows.get(name);
    const dialog = panel.root.querySelector("dialog");
    const client = panel.root.querySelector(".client");
    panel.root.getElementById("fault-title").textContent = title;
    panel.root.getElementById("fault-text").textContent = message;
    client.inert = true;
    dialog.show();
    panel.root.getElementById("fault-ok").focus();
    dialog.addEventListener(
        "close",
        () => {
            client.inert = false;
            controlOf(panel, button).focus();
        },
        { once: true },
    );
}
