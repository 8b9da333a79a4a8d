// Put into every page the tests open, before the page's own scripts: it
// watches the calls the library makes into the script (Module.page) and
// keeps what the tests compare the page with, in window.bridgeSeen: each
// window's description as the model handed it over, the shortcuts, and the
// items of the last menu asked for. The page itself keeps nothing for the
// tests.
"use strict";
(() => {
    const seen = { windows: {}, shortcuts: {}, menu: [] };
    let described = null;
    let menuOpen = false;
    const colour = (kind, value) =>
        kind === 0
            ? null
            : kind === 1
              ? { system: value }
              : { rgb: [(value >> 16) & 255, (value >> 8) & 255, value & 255] };
    const code = (key) => `Key${String.fromCharCode(key)}`;
    const watch = {
        started(control, shift, key) {
            seen.shortcuts.copyAll = { control, shift, code: code(key) };
        },
        workingShortcut(control, shift, key) {
            seen.shortcuts.working = { control, shift, code: code(key) };
        },
        // A menu's items come in one go, in one task.
        menuItem(command, text, shortcut, enabled) {
            if (!menuOpen) {
                seen.menu = [];
                menuOpen = true;
                queueMicrotask(() => (menuOpen = false));
            }
            seen.menu.push({ command, text, shortcut, enabled });
        },
        describeWindow(name, caption, width, height, start, buttonAir, badgePoints) {
            described = { name, caption, width, height, start, buttonAir, badgePoints };
            Object.assign(described, { controls: [], focus: [], prompts: [], rows: [] });
        },
        describeControl(name, kind, parent, caption, left, top, width, height, ...rest) {
            const [backKind, back, textKind, text, badgeFont, selectable, spoken, description] = rest;
            described.controls.push({
                name,
                kind,
                parent,
                caption,
                box: [left, top, width, height],
                back: colour(backKind, back),
                text: colour(textKind, text),
                badgeFont,
                selectable,
                spoken,
                description,
            });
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
            seen.windows[described.name] = described;
        },
    };
    // Each watched function is seen, then called as it would have been.
    const watched = (page) =>
        new Proxy(page, {
            get(target, key) {
                const f = target[key];
                if (typeof f !== "function" || !(key in watch)) return f;
                return (...args) => {
                    watch[key](...args);
                    return f.apply(target, args);
                };
            },
        });
    // The page's scripts assign Module and then its page; each Module they
    // assign is seen through, its page watched.
    const through = Symbol("watched");
    let module;
    Object.defineProperty(window, "Module", {
        configurable: true,
        get: () => module,
        set(value) {
            if (value === null || typeof value !== "object" || value[through]) {
                module = value;
                return;
            }
            module = new Proxy(value, {
                get: (target, key) => (key === through ? true : target[key]),
                set(target, key, v) {
                    target[key] = key === "page" ? watched(v) : v;
                    return true;
                },
            });
        },
    });
    window.bridgeSeen = seen;
})();
