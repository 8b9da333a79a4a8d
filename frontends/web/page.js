// The page's half of Квамель: draws the windows the model describes and
// hands clicks and field texts to it. Put before emcc's loader, so one
// script carries both and a browser that cannot run the loader still gets
// told why. Nothing here decides what a window does.
"use strict";

(function () {
  // The wasm compiles from the moment the document names start.js; where
  // that did not run, from here. The loader after this script instantiates
  // what it is handed. Nothing starts where the page cannot run.
  const asFile = location.protocol === "file:";
  const missing = asFile ? "" : lacking();
  const early = typeof Module === "object" && Module !== null ? Module.compiled : undefined;
  if (early && missing) early.catch(() => {});
  Module = {
    compiled: asFile || missing ? new Promise(() => {}) : early || WebAssembly.compileStreaming(fetch("kvamel.wasm")),
  };
  const desktop = document.getElementById("desktop");
  const said = document.getElementById("said");
  let running = false;
  let failure = null;
  // Opened as a file, the page may not even read its own style sheet.
  if (asFile) {
    fail("Страница открыта как файл (file://), а Квамелю нужен веб-сервер (http:// или https://).");
    return;
  }
  const windows = new Map(); // window name -> its panel
  let sheet, family, badgeFamily;
  let topmost = 0;

  // Each panel is its own shadow tree, so control ids are the layout's names
  // ("s", "rez2") although two windows have controls of the same name; the
  // style sheet's rules reach into them as a copy. Taken while the wasm
  // compiles.
  function takeStyles() {
    const root = getComputedStyle(document.documentElement);
    family = root.getPropertyValue("--interface-font").trim();
    badgeFamily = root.getPropertyValue("--badge-font").trim();
    sheet = new CSSStyleSheet();
    for (const rule of document.styleSheets[0].cssRules) {
      if (!rule.cssText.startsWith(":root")) sheet.insertRule(rule.cssText, sheet.cssRules.length);
    }
  }

  // A string into the library's memory as UTF-8; the library frees it.
  function handOver(value) {
    const bytes = new TextEncoder().encode(value);
    const pointer = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, pointer);
    HEAPU8[pointer + bytes.length] = 0;
    return pointer;
  }

  // A font as CSS and the canvas take it: "12px system-ui, sans-serif".
  function fontShorthand(size, pixels, face) {
    return `${pixels ? size : (size * 4) / 3}px ${face}`;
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
      metrics = { width: m.width, height: m.fontBoundingBoxAscent + m.fontBoundingBoxDescent,
        ink: m.actualBoundingBoxAscent + m.actualBoundingBoxDescent };
      measured.set(key, metrics);
    }
    const scale = Math.max(parseFloat(shorthand), minimumFont()) / reference;
    return { width: metrics.width * scale, height: metrics.height * scale, ink: metrics.ink * scale };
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

  // A formula caption as it is said: " a^2+b^2" as «a в квадрате плюс b в
  // квадрате», "(a-b)^3" as «a минус b, всё в кубе», "x10" as «x в степени
  // 10»; a result's name, its caption's formula said so before its frame.
  function aloud(caption) {
    return caption.trim().replace(/^\S+/, (formula) => formula
      .replace(/\^?(\d+)/g, (power, n) => n === "2" ? " в квадрате" : n === "3" ? " в кубе" : ` в степени ${n}`)
      .replace(/[()+-]/g, (sign) => ({ "+": " плюс ", "-": " минус ", ")": ", всё" })[sign] || ""));
  }

  function controlOf(panel, name) {
    return panel.root.getElementById(name);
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

    const title = make("div", { className: "title" });
    title.append(make("span", { className: "title-text" }, model.caption));
    if (!panel.start) {
      panel.close = make("button", { type: "button", className: "close", "aria-label": "Закрыть" }, "✕");
      panel.close.addEventListener("click", () => closeWindow(panel));
      title.append(panel.close);
    }
    movable(panel, title);

    const client = make("div", { className: "client" });
    client.style.width = `${model.width}px`;
    client.style.height = `${model.height}px`;
    root.append(title, client);

    const prompts = new Map(model.prompts.map(([label, field]) => [label, field]));
    for (const c of model.controls) {
      let element;
      switch (c.kind) {
        case "frame":
          element = document.createElement("div");
          element.setAttribute("role", "group");
          element.append(make("span", { className: "frame-caption", id: `${c.name}-caption` }, c.caption));
          element.setAttribute("aria-labelledby", element.firstChild.id);
          break;
        case "button":
          element = document.createElement("button");
          element.type = "button";
          element.textContent = c.caption;
          element.addEventListener("click", () => press(panel, c.name));
          break;
        case "field":
          element = document.createElement("input");
          element.type = "text";
          element.autocomplete = "off";
          element.spellcheck = false;
          // The whole keyboard: a number needs «.», «-» and «e», which a
          // decimal keypad lacks where its separator is «,».
          const keyboard = { inputmode: "text", enterkeyhint: "done", autocapitalize: "off", autocorrect: "off" };
          for (const key of Object.keys(keyboard)) element.setAttribute(key, keyboard[key]);
          element.addEventListener("input", () => call(_kvamel_edited, panel.model.name, c.name));
          break;
        case "result":
          element = document.createElement("output");
          element.setAttribute("aria-live", "off");
          element.setAttribute("aria-description", aloud(c.description));
          element.addEventListener("contextmenu", (event) => offerCopy(panel, element, event));
          // A finger has no right button, and a long press gives no
          // contextmenu on every phone: a tap offers the same menu.
          element.addEventListener("click", (event) => {
            if (event.pointerType === "touch" || event.pointerType === "pen" || coarse.matches) {
              offerCopy(panel, element, event);
            }
          });
          break;
        default:
          element = document.createElement(prompts.has(c.name) ? "label" : "div");
          if (prompts.has(c.name)) element.htmlFor = prompts.get(c.name);
          // A formula is read aloud in words; the eye gets the caption.
          if (c.names && aloud(c.caption) !== c.caption.trim()) {
            element.append(make("span", { "aria-hidden": "true" }, c.caption),
              make("span", { className: "unseen" }, aloud(c.caption)));
          } else {
            element.textContent = c.caption;
          }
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
      (c.parent ? root.getElementById(c.parent) : client).append(element);
    }

    // The model's rows for one column: a caption beside what it names, or
    // one control across; the frames and the window's own controls in the
    // order of their first rows.
    const counted = new Map();
    model.rows.forEach(([caption, value], i) => {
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

    const dialog = make("dialog", { role: "alertdialog", "aria-labelledby": "fault-title", "aria-describedby": "fault-text" });
    const form = make("form", { method: "dialog" }, make("button", { id: "fault-ok" }, "ОК"));
    dialog.append(make("h2", { id: "fault-title" }, "Квамель"), make("p", { id: "fault-text" }), form);
    root.append(dialog);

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
      call(_kvamel_relayout, panel.model.name);
    }
  }

  function openWindows() {
    return [...windows.values()].filter((panel) => !panel.host.hidden);
  }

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
      const open = openWindows();
      enter(open[(open.indexOf(panel) + (back ? open.length - 1 : 1)) % open.length]);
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
    const chain = stops(panel);
    const from = chain.indexOf(panel.root.activeElement);
    const at = from < 0 ? 0 : from + (back ? -1 : 1);
    if (at >= 0 && at < chain.length) {
      chain[at].focus();
      return;
    }
    const open = openWindows();
    const next = open[(open.indexOf(panel) + (back ? open.length - 1 : 1)) % open.length];
    bringToFront(next);
    const nextChain = stops(next);
    nextChain[back ? nextChain.length - 1 : 0].focus();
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

  function closeWorking(panel, fromHistory) {
    const box = panel.root.getElementById("working");
    if (!box || !box.matches(":popover-open")) return;
    if (!fromHistory) closed(box);
    box.hidePopover();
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
  addEventListener("popstate", (event) => {
    const depth = (event.state && event.state.kvamel) || 0;
    while (steps.length > depth) {
      const step = steps.pop();
      if (!step) continue;
      if (step.working) closeWorking(step.panel, true);
      else if (!step.panel.host.hidden) closeWindow(step.panel, true);
    }
  });

  // A tap or click outside an open working closes it and does nothing else.
  let outside = false;
  addEventListener("pointerdown", (event) => {
    outside = false;
    for (const panel of windows.values()) {
      const box = panel.root.getElementById("working");
      if (box && box.matches(":popover-open") && !event.composedPath().includes(box)) {
        outside = true;
        event.preventDefault();
        event.stopPropagation();
      }
    }
  }, true);
  for (const type of ["click", "contextmenu"]) {
    addEventListener(type, (event) => {
      if (!outside) return;
      outside = false;
      event.preventDefault();
      event.stopPropagation();
      for (const panel of windows.values()) closeWorking(panel);
    }, true);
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
      const shift = bottom - top > to - from ? boxes[0].top - from
        : top < from ? top - from : bottom > to ? bottom - to : 0;
      if (shift) scrollBy({ top: shift, behavior: "instant" });
    }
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

  // Calls the library with strings handed over and freed after.
  function call(entry, ...args) {
    const pointers = args.map((a) => typeof a === "string" ? handOver(a) : a);
    try {
      entry(...pointers);
    } finally {
      pointers.forEach((p, i) => typeof args[i] === "string" && _free(p));
    }
  }

  // The menus' texts and shortcut, from the model at the start.
  const texts = {};
  // Where a working's lines are measured.
  let workingCanvas = null;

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
    setTimeout(() => said.textContent = text, 50);
  }

  // The keyboard's way to the whole texts, and to the workings: the results of the frame in use.
  function copyKey(panel, event) {
    const pressed = (keys) => event.ctrlKey === keys.control && event.shiftKey === keys.shift && !event.altKey &&
      event.code === keys.code;
    const working = texts.working && pressed(texts.working);
    if (!working && !pressed(texts)) return;
    event.preventDefault();
    const focused = panel.root.activeElement;
    panel.workingFor = focused;
    call(working ? _kvamel_working : _kvamel_copy, panel.model.name, focused ? focused.id : "", 1);
  }

  // A working's lines broken at the model's marks for the room its text box
  // has, and the working placed; broken again where a scroll bar came or
  // went with the new lines and changed that room.
  function fitWorking(panel) {
    const text = panel.root.getElementById("working-text");
    const bar = () => text.offsetWidth - text.clientWidth;
    for (let tries = 0; tries < 2; tries += 1) {
      panel.workingBar = bar();
      call(_kvamel_wrap_working, panel.model.name, panel.workingText);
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
    let menu = panel.root.getElementById("copy-menu");
    if (!menu) {
      menu = make("div", { id: "copy-menu", role: "menu", popover: "auto" });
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
    }
    page.menu = [];
    call(_kvamel_result_menu, panel.model.name, output.id);
    const ids = ["copy", "copy-all", "show-working"];
    const chosen = [
      () => call(_kvamel_copy, panel.model.name, output.id, 0),
      () => call(_kvamel_copy, panel.model.name, output.id, 1),
      () => {
        panel.workingFor = output;
        call(_kvamel_working, panel.model.name, output.id, 0);
      },
    ];
    const keys = !coarse.matches;
    menu.replaceChildren(...page.menu.map((entry) => {
      const item = make("button", { type: "button", role: "menuitem", id: ids[entry.command] }, entry.text);
      item.disabled = !entry.enabled;
      if (entry.shortcut) {
        item.setAttribute("aria-keyshortcuts", entry.shortcut.replace("Ctrl", "Control"));
        if (keys) item.append(make("kbd", { "aria-hidden": "true" }, entry.shortcut));
      }
      item.addEventListener("click", () => {
        menu.hidePopover();
        chosen[entry.command]();
      });
      return item;
    }));
    delete page.menu;
    menu.classList.toggle("keys", keys);
    // A tap has no point worth keeping: the menu goes under the result.
    const r = output.getBoundingClientRect();
    const at = event.type === "contextmenu" ? { x: event.clientX, y: event.clientY, above: event.clientY }
      : { x: r.left, y: r.bottom, above: r.top };
    menu.style.left = "0px";
    menu.style.top = "0px";
    if (!menu.matches(":popover-open")) menu.showPopover();
    placeInside(menu, at.x, at.y, at.above);
    const first = menu.querySelector("button:enabled");
    if (first) first.focus();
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

  // A computed colour as 0xRRGGBB: "rgb(r, g, b)", or "color(srgb r g b)"
  // where the style sheet mixes two colours.
  function packed(css) {
    const scale = css.startsWith("color(") ? 255 : 1;
    return css.match(/[\d.]+/g).slice(0, 3).reduce((sum, v) => sum * 256 + Math.round(v * scale), 0);
  }

  function namedControls(panel, names) {
    return names.split("\t").map((name) => controlOf(panel, name));
  }

  function fontFor(element, size, pixels) {
    return fontShorthand(size, pixels, element.classList.contains("badge-font") ? badgeFamily : family);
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
      const across = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight) +
        parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
      const down = parseFloat(style.paddingTop) + parseFloat(style.paddingBottom) +
        parseFloat(style.borderTopWidth) + parseFloat(style.borderBottomWidth);
      element.room = narrow
        ? { width: element.clientWidth - across + parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth),
            height: c.kind === "result" ? element.clientHeight - down : Infinity }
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

  // The badge's line no taller than its box: its letters fit (captionFits).
  function useFont(element, shorthand) {
    const line = lineHeightOf(shorthand);
    element.style.font = shorthand;
    element.style.lineHeight = `${element.classList.contains("badge-font") ? Math.min(line, room(element).height) : line}px`;
  }

  // The browser's first Intl.NumberFormat costs some 30 ms; the library
  // needs the separator only for its first result, so it is asked then, and
  // worked out while the page waits for the user.
  let separator = null;
  function browserSeparator() {
    if (separator === null) {
      separator = new Intl.NumberFormat(navigator.language).formatToParts(1.5)
        .find((part) => part.type === "decimal").value;
    }
    return separator;
  }


  // A page that cannot start says why, in words a pupil can pass on, and
  // offers to try again; the retry fetches the program past the HTTP cache,
  // which may keep a broken copy.
  function fail(text) {
    if (failure) return;
    const retry = make("button", { type: "button", id: "retry" }, "Повторить");
    retry.addEventListener("click", () => Promise.all(["start.js", "kvamel.js", "kvamel.wasm"].map(
      (file) => fetch(file, { cache: "reload" }).catch(() => {}))).then(() => location.reload()));
    failure = make("div", { id: "failure", role: "alert" }, make("h2", {}, "Квамель не запустился"),
      make("p", {}, text), retry);
    desktop.append(failure);
    retry.focus();
  }

  // What the browser lacks, if anything: a module with a try block is valid
  // only where WebAssembly has exceptions (and every such browser also
  // starts a module while it streams in, as the loader does).
  function lacking() {
    if (typeof WebAssembly !== "object") return "WebAssembly";
    const tryBlock = [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 7, 1, 5, 0, 6, 64, 11, 11];
    return WebAssembly.validate(new Uint8Array(tryBlock)) ? "" : "исключений WebAssembly";
  }

  async function whyNotStarted(reason) {
    let response;
    try {
      response = await fetch("kvamel.wasm", { cache: "reload" });
    } catch (error) {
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

  if (missing) {
    fail(`В этом браузере нет ${missing}. Нужен Chrome 95, Firefox 100, Safari 15.2 или новее.`);
  }
  // The loader's start has no handler of its own.
  addEventListener("unhandledrejection", (event) => {
    if (running) return;
    event.preventDefault();
    whyNotStarted(event.reason).then(fail);
  });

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

  const page = {
    // main() has drawn the start window and given it the focus.
    started(copy, copyAll, shortcut, control, shift, key) {
      Object.assign(texts, { copy, copyAll, shortcut, control: !!control, shift: !!shift,
                             code: `Key${String.fromCharCode(key)}` });
      running = true;
      performance.mark("kvamel-ready");
      seenHeight = visualViewport.height;
      visualViewport.addEventListener("resize", keepTypingInView);
      coarse.addEventListener("change", rearrange);
      // After the window's first frame.
      requestAnimationFrame(() => setTimeout(browserSeparator));
      matchMedia("(prefers-color-scheme: dark)").addEventListener("change", () => {
        for (const name of windows.keys()) call(_kvamel_recolour, name);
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
        Promise.resolve().then(() => navigator.serviceWorker.register(
          types ? types.createPolicy("kvamel", { createScriptURL: () => "sw.js" }).createScriptURL("") : "sw.js",
          { updateViaCache: "none" })).catch(() => {});
      }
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
    draw(description) {
      draw(description);
    },
    raise(name) {
      const panel = windows.get(name);
      if (pressing) panel.opener = controlOf(pressing.panel, pressing.button);
      // Drawn the first time, or shown again.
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
    },
    lineHeight(name, size, pixels) {
      return lineHeightOf(fontShorthand(size, pixels, family));
    },
    setWindowFont(name, size, pixels) {
      const panel = windows.get(name);
      panel.windowFont = fontShorthand(size, pixels, family);
      for (const element of panel.root.querySelectorAll(".client *:not(.caption > *)")) useFont(element, panel.windowFont);
      for (const element of panel.root.querySelectorAll(".badge-font"))
        useFont(element, fontFor(element, panel.model.badgePoints, false));
    },
    captionsFit(name, names, size, pixels, stretch, wide, tall) {
      const panel = windows.get(name);
      return namedControls(panel, names).every(
        (element) => captionFits(element, fontFor(element, size, pixels), wide, tall, panel.model.buttonAir));
    },
    setFont(name, names, size, pixels, stretch) {
      for (const element of namedControls(windows.get(name), names)) useFont(element, fontFor(element, size, pixels));
    },
    fieldText(name, field) {
      return handOver(controlOf(windows.get(name), field).value);
    },
    resultFits(name, label, text, size, pixels, wide, tall) {
      const inside = room(controlOf(windows.get(name), label));
      const shorthand = fontShorthand(size, pixels, family);
      return widthOf(shorthand, text) <= inside.width / wide && lineHeightOf(shorthand) <= inside.height / tall;
    },
    writeResult(name, label, shown, title, description, stale, worked) {
      const element = controlOf(windows.get(name), label);
      element.dataset.worked = worked ? "1" : "";
      element.textContent = shown;
      element.title = title;
      element.setAttribute("aria-description", description = aloud(description));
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
    // A field's note shown under it without hovering, until the next key,
    // click or tap, or a few seconds; said with what the press changed.
    showNote(name, field, note) {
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
      if (pressing) pressing.said.unshift(note);
      const hide = () => {
        shown.hidden = true;
        clearTimeout(shown.timer);
        for (const type of ["keydown", "pointerdown"]) document.removeEventListener(type, hide, true);
      };
      clearTimeout(shown.timer);
      shown.timer = setTimeout(hide, 8000);
      // After this press's own events have passed.
      setTimeout(() => { for (const type of ["keydown", "pointerdown"]) document.addEventListener(type, hide, true); });
    },
    workingTexts(command, control, shift, key) {
      texts.working = { command, control: !!control, shift: !!shift, code: `Key${String.fromCharCode(key)}` };
    },
    // A working, in a popover of the top layer inside the viewport: on the
    // desktop under the control it was asked from, or above it where there
    // is no room below; in one column a sheet at the viewport's foot. It
    // scrolls within itself, its text can be selected, and screen readers
    // hear it.
    working(name, title, text) {
      const panel = windows.get(name);
      let box = panel.root.getElementById("working");
      if (!box) {
        const close = make("button", { type: "button", id: "working-close" }, "Закрыть");
        close.addEventListener("click", () => closeWorking(panel));
        box = make("div", { id: "working", popover: "manual", role: "dialog", "aria-labelledby": "working-title" },
                   make("div", { className: "working-head" }, make("h2", { id: "working-title" }), close),
                   make("pre", { id: "working-text", tabIndex: 0, "aria-live": "polite" }));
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
      }
      panel.root.getElementById("working-title").textContent = title;
      panel.workingText = text;
      box.classList.toggle("sheet", narrow);
      if (!box.matches(":popover-open")) {
        box.showPopover();
        opened({ panel, working: box });
      }
      fitWorking(panel);
      panel.root.getElementById("working-text").focus();
    },
    // Whether a working's line fits its text box at the widest it may grow:
    // the sheet's width in one column, else the popover's widest; less the
    // box's padding and the scroll bar it has.
    workingFits(name, line) {
      const panel = windows.get(name);
      const box = panel.root.getElementById("working");
      const text = panel.root.getElementById("working-text");
      const textStyle = getComputedStyle(text);
      const outer = box.classList.contains("sheet") ? box.clientWidth
        : Math.min(40 * parseFloat(getComputedStyle(box).fontSize), innerWidth - 16);
      const widest = outer - parseFloat(textStyle.paddingLeft) - parseFloat(textStyle.paddingRight) -
        (panel.workingBar || 0);
      const measure = (workingCanvas ||= document.createElement("canvas")).getContext("2d");
      measure.font = textStyle.font;
      return measure.measureText(line).width <= widest ? 1 : 0;
    },
    workingLines(name, text) {
      windows.get(name).root.getElementById("working-text").textContent = text;
    },
    report(name, button, title, message) {
      const panel = windows.get(name);
      const dialog = panel.root.querySelector("dialog");
      const client = panel.root.querySelector(".client");
      panel.root.getElementById("fault-title").textContent = title;
      panel.root.getElementById("fault-text").textContent = message;
      if (pressing) pressing.said = [message];
      // Modal to its own panel only: the other windows stay usable.
      client.inert = true;
      dialog.show();
      panel.root.getElementById("fault-ok").focus();
      dialog.addEventListener("close", () => {
        client.inert = false;
        controlOf(panel, button).focus();
      }, { once: true });
    },
  };

  // emcc's minimal loader finds the page's side here; the tests read what
  // the model described of a window that is open.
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

  // What the first window needs of the style sheet and the fonts, while the
  // wasm compiles: the rules, the minimum font size and each face's lookup.
  if (!missing) {
    takeStyles();
    minimumFont();
    for (const face of [family, badgeFamily]) measure(`${reference}px ${face}`, "Ёу");
  }
})();
