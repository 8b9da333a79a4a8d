// Measuring: the style sheet and faces the windows use, the widths and line
// heights of texts in them, and whether a caption or a result fits its box.

let sheet, family, badgeFamily;

// Each panel is its own shadow tree, so control ids are the layout's names
// ("s", "rez2") although two windows have controls of the same name; the
// windows' rules (windowStyle, the build's) are one sheet they all adopt,
// parsed while the wasm compiles.
function takeStyles() {
    const root = getComputedStyle(document.documentElement);
    family = root.getPropertyValue("--interface-font").trim();
    badgeFamily = root.getPropertyValue("--badge-font").trim();
    sheet = new CSSStyleSheet();
    sheet.replaceSync(windowStyle);
}

// A font as CSS and the canvas take it: "12px system-ui, sans-serif".
function fontShorthand(size, pixels, face) {
    return `${pixels ? size : (size * 4) / 3}px ${face}`;
}

function fontFor(element, size, pixels) {
    return fontShorthand(size, pixels, element.classList.contains("badge-font") ? badgeFamily : family);
}

// Every text is measured once per face at one large size, and scaled to
// the size asked: each new size would cost the browser a font load of
// several milliseconds, and the fitting searches try many. Text widths
// scale with the size; where hinting makes a small size narrower, the
// scaled width errs on the wide side.
// A canvas for each face, set to it once: the browser looks each font up
// once in the page's life.
const reference = 100;
const measured = new Map();
const measuring = new Map(); // face -> a canvas context in it at the reference size

function measure(shorthand, line) {
    const face = shorthand.slice(shorthand.indexOf(" ") + 1);
    const key = `${face}\n${line}`;
    let metrics = measured.get(key);
    if (!metrics) {
        let context = measuring.get(face);
        if (!context) {
            context = document.createElement("canvas").getContext("2d");
            context.font = `${reference}px ${face}`;
            measuring.set(face, context);
        }
        const m = context.measureText(line);
        metrics = {
            width: m.width,
            height: m.fontBoundingBoxAscent + m.fontBoundingBoxDescent,
            ink: m.actualBoundingBoxAscent + m.actualBoundingBoxDescent,
        };
        measured.set(key, metrics);
    }
    const scale = Math.max(parseFloat(shorthand), minimumFont()) / reference;
    return { width: metrics.width * scale, height: metrics.height * scale, ink: metrics.ink * scale };
}

// What the first window needs of the style sheet and the fonts, once.
let prepared = false;
function prepare() {
    if (prepared) return;
    prepared = true;
    takeStyles();
    measureAhead();
}

// What the first window needs of the fonts, while the wasm compiles: the
// minimum font size and each face's lookup.
function measureAhead() {
    minimumFont();
    for (const face of [family, badgeFamily]) measure(`${reference}px ${face}`, "Ёу");
}

// The browser's minimum font size, which draws smaller text larger than
// asked and the canvas does not know of: taken once from a probe.
let minimum = null;
function minimumFont() {
    if (minimum === null) {
        const probe = make("span", { className: "unseen" }, "Ё");
        probe.style.fontSize = "1px";
        document.body.append(probe);
        minimum = parseFloat(getComputedStyle(probe).fontSize);
        probe.remove();
    }
    return minimum;
}

function lineHeightOf(shorthand) {
    return Math.ceil(measure(shorthand, "Ёу").height);
}

function widthOf(shorthand, line) {
    return measure(shorthand, line).width;
}

// Lines of a caption wrapped at blanks within a width, blanks kept as the
// labels show them (white-space: pre-wrap); null when a word is too wide.
function wrappedLines(shorthand, caption, width) {
    const words = caption.match(/ *[^ ]+| +$/g) || [""];
    let lines = 0;
    let line = "";
    for (const word of words) {
        const candidate = line + word;
        if (line === "" || widthOf(shorthand, candidate.trimEnd()) <= width) {
            line = candidate;
        } else {
            lines += 1;
            line = word.trimStart();
        }
        if (widthOf(shorthand, line.trimEnd()) > width) return null;
    }
    return lines + 1;
}

// The room inside a control for its caption, in CSS pixels.
function room(element) {
    return element.room;
}

// The room inside each control for its text: its box less padding and
// border, which no font changes. Taken for all at once, as one style
// calculation, before the fitting changes any font.
function measureRooms(panel) {
    for (const c of panel.model.controls) {
        const element = controlOf(panel, c.name);
        const style = getComputedStyle(element);
        const across =
            parseFloat(style.paddingLeft) +
            parseFloat(style.paddingRight) +
            parseFloat(style.borderLeftWidth) +
            parseFloat(style.borderRightWidth);
        const down =
            parseFloat(style.paddingTop) +
            parseFloat(style.paddingBottom) +
            parseFloat(style.borderTopWidth) +
            parseFloat(style.borderBottomWidth);
        element.room = narrow
            ? {
                  width:
                      element.clientWidth -
                      across +
                      parseFloat(style.borderLeftWidth) +
                      parseFloat(style.borderRightWidth),
                  height: c.kind === "result" ? element.clientHeight - down : Infinity,
              }
            : { width: c.box[2] - across, height: c.box[3] - down };
    }
}

function captionFits(element, shorthand, wide, tall, buttonAir) {
    const inside = room(element);
    const width = inside.width / wide;
    const height = inside.height / tall;
    const line = lineHeightOf(shorthand);
    const text = element.caption;
    if (element.localName === "button") {
        // A little air at each side, as the desktop buttons keep.
        return widthOf(shorthand, text) <= width - buttonAir && line <= height;
    }
    // The badge's one line needs room for its letters only, not for the
    // face's whole line: this face's line is taller than the desktop face's,
    // and at a smaller size the red would be too faint to read.
    if (element.classList.contains("badge-font") && !text.includes("\n")) {
        const { width: across, ink } = measure(shorthand, text);
        return across <= width && ink <= height;
    }
    const lines = wrappedLines(shorthand, text, width);
    return lines !== null && lines * line <= height;
}

function resultFits(element, text, shorthand, wide, tall) {
    const inside = room(element);
    return widthOf(shorthand, text) <= inside.width / wide && lineHeightOf(shorthand) <= inside.height / tall;
}

// The badge's line no taller than its box: its letters fit (captionFits).
function useFont(element, shorthand) {
    const line = lineHeightOf(shorthand);
    element.style.font = shorthand;
    element.style.lineHeight = `${element.classList.contains("badge-font") ? Math.min(line, room(element).height) : line}px`;
}

// A computed colour as 0xRRGGBB: "rgb(r, g, b)", or "color(srgb r g b)"
// where the style sheet mixes two colours.
function packed(css) {
    const scale = css.startsWith("color(") ? 255 : 1;
    return css
        .match(/[\d.]+/g)
        .slice(0, 3)
        .reduce((sum, v) => sum * 256 + Math.round(v * scale), 0);
}

// The browser's first Intl.NumberFormat costs some 30 ms; the library
// needs the separator only for its first result, so it is asked then, and
// worked out while the page waits for the user.
let separator = null;
function browserSeparator() {
    if (separator === null) {
        separator = new Intl.NumberFormat(navigator.language)
            .formatToParts(1.5)
            .find((part) => part.type === "decimal").value;
    }
    return separator;
}
