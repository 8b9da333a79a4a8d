// The keyboard and the ways back: Tab, F6 and Escape between and out of
// the windows, the shortcuts of a frame's results, the browser's Back, and
// the field being typed in kept above an on-screen keyboard.

// The stops of a window for Tab: its focus chain, then its close box.
function stops(panel) {
    const chain = panel.model.focus.map((name) => controlOf(panel, name));
    return panel.close ? [...chain, panel.close] : chain;
}

// Into a window as F6 or a click on its caption enters it: where the focus
// was in it, or its open message.
function enter(panel) {
    bringToFront(panel);
    const dialog = panel.root.querySelector("dialog[open]");
    (dialog ? panel.root.getElementById("fault-ok") : panel.lastFocus || stops(panel)[0]).focus();
}

// The open window after or before a panel, going round.
function besides(panel, back) {
    const open = openWindows();
    return open[(open.indexOf(panel) + (back ? open.length - 1 : 1)) % open.length];
}

// Tab and Shift+Tab follow the window's focus chain from the model and go
// on to the next window past its end; in an open message they stay on it.
// F6 and Shift+F6 go round the open windows, Escape closes the message or
// else the window. Enter in a field does nothing, and a button's own Space
// and Enter stay the browser's.
function navigate(panel, event) {
    const dialog = panel.root.querySelector("dialog[open]");
    const back = event.shiftKey;
    if (event.key === "F6") {
        event.preventDefault();
        enter(besides(panel, back));
        return;
    }
    if (event.key === "Escape") {
        event.preventDefault();
        if (dialog) dialog.close();
        else if (!panel.start) closeWindow(panel);
        return;
    }
    if (dialog) {
        if (event.key === "Tab") event.preventDefault();
        return;
    }
    copyKey(panel, event);
    if (event.key !== "Tab") return;
    event.preventDefault();
    tab(panel, back);
}

function tab(panel, back) {
    const chain = stops(panel);
    const from = chain.indexOf(panel.root.activeElement);
    const at = from < 0 ? 0 : from + (back ? -1 : 1);
    if (at >= 0 && at < chain.length) {
        chain[at].focus();
        return;
    }
    const next = besides(panel, back);
    bringToFront(next);
    const nextChain = stops(next);
    nextChain[back ? nextChain.length - 1 : 0].focus();
}

// A key for the model's shortcuts (the whole texts and the workings of the
// frame in use): the controller says whether it was one, and does it.
function copyKey(panel, event) {
    const letter = /^Key[A-Z]$/.test(event.code) ? event.code.charCodeAt(3) : 0;
    if (!letter) return;
    const focused = panel.root.activeElement;
    panel.workingFor = focused;
    const id = focused ? focused.id : "";
    if (kvamelKey(panel.model.name, id, letter, event.ctrlKey, event.shiftKey, event.altKey)) event.preventDefault();
}

// Each calculator window and working that opens is a step of the
// browser's history, so that Back closes it; what the page closes itself
// takes its steps back out where they are the last ones.
const steps = []; // what each step opened, or null once it is closed
function opened(step) {
    steps.push(step);
    history.pushState({ kvamel: steps.length }, "");
}
function closed(what) {
    const at = steps.findIndex((step) => step && (step.working ? step.working === what : step.panel === what));
    if (at < 0) return;
    steps[at] = null;
    let back = 0;
    while (steps.length - back > 0 && steps[steps.length - back - 1] === null) back += 1;
    if (back) {
        steps.length -= back;
        history.go(-back);
    }
}
function followHistory() {
    addEventListener("popstate", (event) => {
        const depth = (event.state && event.state.kvamel) || 0;
        while (steps.length > depth) {
            const step = steps.pop();
            if (!step) continue;
            if (step.working) closeWorking(step.panel, true);
            else if (!step.panel.host.hidden) closeWindow(step.panel, true);
        }
    });
}

// When an on-screen keyboard takes the lower part of the screen, the
// field being typed in and its frame's button are moved into what is left.
let seenHeight = 0;
function keepTypingInView() {
    const v = visualViewport;
    const shrunk = v.height < seenHeight;
    seenHeight = v.height;
    if (!shrunk) return;
    for (const panel of openWindows()) {
        const field = panel.root.activeElement;
        if (!field || !field.classList.contains("field")) continue;
        const frame = field.closest(".frame");
        const button = frame && frame.querySelector(".button");
        const boxes = [field, button].filter(Boolean).map((e) => e.getBoundingClientRect());
        const top = Math.min(...boxes.map((r) => r.top));
        const bottom = Math.max(...boxes.map((r) => r.bottom));
        const from = v.offsetTop + 8;
        const to = v.offsetTop + v.height - 8;
        // The field first, where both do not fit.
        const shift =
            bottom - top > to - from ? boxes[0].top - from : top < from ? top - from : bottom > to ? bottom - to : 0;
        if (shift) scrollBy({ top: shift, behavior: "instant" });
    }
}

// Follows the on-screen keyboard from the start window on.
function watchKeyboard() {
    seenHeight = visualViewport.height;
    visualViewport.addEventListener("resize", keepTypingInView);
}
