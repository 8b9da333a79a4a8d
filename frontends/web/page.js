// The page's half of Квамель: draws the windows the model describes and
// hands clicks and field texts to it. Appended to emcc's loader, so one
// script carries both. Nothing here decides what a window does.
"use strict";

(function () {
  const desktop = document.getElementById("desktop");
  const sheet = new CSSStyleSheet();
  const windows = new Map(); // window name -> its panel
  const measuring = document.createElement("canvas").getContext("2d");
  const family = getComputedStyle(document.documentElement).getPropertyValue("--interface-font").trim();
  const badgeFamily = getComputedStyle(document.documentElement).getPropertyValue("--badge-font").trim();
  let topmost = 0;

  // Each panel is its own shadow tree, so control ids are the layout's names
  // ("s", "rez2") although two windows have controls of the same name; the
  // style sheet's rules reach into them as a copy.
  for (const rule of document.styleSheets[0].cssRules) {
    if (!rule.cssText.startsWith(":root")) sheet.insertRule(rule.cssText, sheet.cssRules.length);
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
  const reference = 100;
  const measured = new Map();
  let measuringFace = "";

  function measure(shorthand, line) {
    const face = shorthand.slice(shorthand.indexOf(" ") + 1);
    const key = `${face}\n${line}`;
    let metrics = measured.get(key);
    if (!metrics) {
      if (measuringFace !== face) {
        measuring.font = `${reference}px ${face}`;
        measuringFace = face;
      }
      const m = measuring.measureText(line);
      metrics = { width: m.width, height: m.fontBoundingBoxAscent + m.fontBoundingBoxDescent };
      measured.set(key, metrics);
    }
    const scale = parseFloat(shorthand) / reference;
    return { width: metrics.width * scale, height: metrics.height * scale };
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

    const title = document.createElement("div");
    title.className = "title";
    title.innerHTML = '<span class="title-text"></span>';
    title.firstChild.textContent = model.caption;
    if (!panel.start) {
      const close = document.createElement("button");
      close.type = "button";
      close.className = "close";
      close.tabIndex = -1;
      close.setAttribute("aria-label", "Закрыть");
      close.textContent = "✕";
      close.addEventListener("click", () => host.hidden = true);
      title.append(close);
    }
    movable(panel, title);

    const client = document.createElement("div");
    client.className = "client";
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
          element.innerHTML = '<span class="frame-caption"></span>';
          element.firstChild.id = `${c.name}-caption`;
          element.firstChild.textContent = c.caption;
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
          element.addEventListener("input", () => call(_kvamel_edited, panel.model.name, c.name));
          break;
        case "result":
          element = document.createElement("output");
          element.setAttribute("aria-live", "off");
          element.setAttribute("aria-description", c.description);
          element.addEventListener("contextmenu", (event) => offerCopy(panel, element, event));
          break;
        default:
          element = document.createElement(prompts.has(c.name) ? "label" : "div");
          if (prompts.has(c.name)) element.htmlFor = prompts.get(c.name);
          element.textContent = c.caption;
      }
      element.id = c.name;
      element.classList.add(c.kind);
      const [left, top, width, height] = c.box;
      Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
      colour(element, c.back, "back");
      colour(element, c.text, "text");
      if (c.badgeFont) element.classList.add("badge-font");
      if (c.selectable) element.classList.add("selectable");
      (c.parent ? root.getElementById(c.parent) : client).append(element);
    }

    const dialog = document.createElement("dialog");
    dialog.setAttribute("role", "alertdialog");
    dialog.setAttribute("aria-labelledby", "fault-title");
    dialog.setAttribute("aria-describedby", "fault-text");
    dialog.innerHTML =
      '<h2 id="fault-title">Квамель</h2><p id="fault-text"></p><form method="dialog"><button id="fault-ok">ОК</button></form>';
    root.append(dialog);

    root.addEventListener("keydown", (event) => navigate(panel, event));
    root.addEventListener("focusin", (event) => {
      if (model.focus.includes(event.target.id)) panel.lastFocus = event.target;
    });
    host.addEventListener("pointerdown", () => bringToFront(panel), true);

    desktop.append(host);
    measureRooms(panel);
    place(panel);
    windows.set(model.name, panel);
  }

  // Where a new window opens: the start window at the top left, each
  // calculator window below it and beside the ones before, cascading where
  // the page is too narrow.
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
        left = gap + 24 * (windows.size - 1);
        top += 24 * (windows.size - 1);
      }
    }
    panel.host.style.left = `${left}px`;
    panel.host.style.top = `${top}px`;
  }

  // Tab and Shift+Tab go round the window's focus chain, as in the desktop
  // windows; Enter in a field does nothing, and a button's own Space and
  // Enter stay the browser's.
  function navigate(panel, event) {
    if (panel.root.querySelector("dialog[open]")) return;
    copyKey(panel, event);
    if (event.key !== "Tab") return;
    const chain = panel.model.focus.map((name) => controlOf(panel, name));
    const at = chain.indexOf(panel.root.activeElement);
    const next = at < 0 ? 0 : (at + (event.shiftKey ? chain.length - 1 : 1)) % chain.length;
    event.preventDefault();
    chain[next].focus();
  }

  function movable(panel, handle) {
    handle.addEventListener("pointerdown", (event) => {
      if (event.button !== 0 || event.target.closest(".close")) return;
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

  function press(panel, button) {
    call(_kvamel_click, panel.model.name, button);
  }

  // The keyboard's way to the whole texts, and to the workings: the results of the frame in use.
  function copyKey(panel, event) {
    if (!event.ctrlKey || !event.shiftKey || event.altKey) return;
    const working = event.code === `Key${panel.model.working.key}`;
    if (event.code !== "KeyC" && !working) return;
    event.preventDefault();
    const focused = panel.root.activeElement;
    panel.workingFor = focused;
    call(working ? _kvamel_working : _kvamel_copy, panel.model.name, focused ? focused.id : "", 1);
  }

  function offerCopy(panel, output, event) {
    event.preventDefault();
    let menu = panel.root.getElementById("copy-menu");
    if (!menu) {
      menu = document.createElement("div");
      menu.id = "copy-menu";
      menu.setAttribute("role", "menu");
      menu.innerHTML = '<button type="button" role="menuitem" id="copy">Копировать</button>' +
        '<button type="button" role="menuitem" id="copy-all" aria-keyshortcuts="Control+Shift+C">' +
        "Копировать все результаты<kbd aria-hidden=\"true\">Ctrl+Shift+C</kbd></button>" +
        '<button type="button" role="menuitem" id="show-working"></button>';
      menu.lastChild.textContent = panel.model.working.command;
      menu.addEventListener("focusout", (e) => { if (!menu.contains(e.relatedTarget)) menu.hidden = true; });
      menu.addEventListener("keydown", (e) => {
        if (e.key === "Escape") menu.hidden = true;
        if (e.key === "ArrowDown" || e.key === "ArrowUp") {
          e.preventDefault();
          const items = [...menu.querySelectorAll("button:enabled")];
          const at = items.indexOf(panel.root.activeElement);
          items[(at + (e.key === "ArrowDown" ? 1 : items.length - 1)) % items.length].focus();
        }
      });
      panel.root.querySelector(".client").append(menu);
    }
    const [item, all, working] = menu.children;
    item.disabled = !output.title;
    working.disabled = !output.dataset.worked;
    working.onclick = () => {
      menu.hidden = true;
      panel.workingFor = output;
      call(_kvamel_working, panel.model.name, output.id, 0);
    };
    const copy = (whole) => () => {
      call(_kvamel_copy, panel.model.name, output.id, whole);
      menu.hidden = true;
    };
    item.onclick = copy(0);
    all.onclick = copy(1);
    const client = panel.root.querySelector(".client").getBoundingClientRect();
    menu.style.left = `${event.clientX - client.left}px`;
    menu.style.top = `${event.clientY - client.top}px`;
    menu.hidden = false;
    (item.disabled ? all : item).focus();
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
      element.room = { width: c.box[2] - across, height: c.box[3] - down };
    }
  }

  function captionFits(element, shorthand, wide, tall) {
    const inside = room(element);
    const width = inside.width / wide;
    const height = inside.height / tall;
    const line = lineHeightOf(shorthand);
    if (element.localName === "button") {
      // A little air at each side, as the desktop buttons keep.
      return widthOf(shorthand, element.textContent) <= width - 4 && line <= height;
    }
    const lines = wrappedLines(shorthand, element.textContent, width);
    return lines !== null && lines * line <= height;
  }

  function useFont(element, shorthand) {
    element.style.font = shorthand;
    element.style.lineHeight = `${lineHeightOf(shorthand)}px`;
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


  const page = {
    // main() has drawn the start window and given it the focus.
    started() {
      performance.mark("kvamel-ready");
      setTimeout(browserSeparator);
      matchMedia("(prefers-color-scheme: dark)").addEventListener("change", () => {
        for (const name of windows.keys()) call(_kvamel_recolour, name);
      });
      if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});
    },
    separator() {
      return handOver(browserSeparator());
    },
    draw(description) {
      draw(JSON.parse(description));
    },
    raise(name) {
      const panel = windows.get(name);
      const wasHidden = panel.host.hidden;
      panel.host.hidden = false;
      bringToFront(panel);
      if (wasHidden || !panel.root.activeElement) {
        (panel.lastFocus || controlOf(panel, panel.model.focus[0])).focus();
      }
    },
    lineHeight(name, size, pixels) {
      return lineHeightOf(fontShorthand(size, pixels, family));
    },
    setWindowFont(name, size, pixels) {
      const panel = windows.get(name);
      panel.windowFont = fontShorthand(size, pixels, family);
      for (const element of panel.root.querySelectorAll(".client *")) useFont(element, panel.windowFont);
      for (const element of panel.root.querySelectorAll(".badge-font")) useFont(element, fontFor(element, 18, false));
    },
    captionsFit(name, names, size, pixels, stretch, wide, tall) {
      return namedControls(windows.get(name), names).every(
        (element) => captionFits(element, fontFor(element, size, pixels), wide, tall));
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
      element.setAttribute("aria-description", description);
      element.classList.toggle("stale", !!stale);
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
    // A working, in a popover under the control it was asked from; its text
    // can be selected, and screen readers hear it.
    working(name, title, text) {
      const panel = windows.get(name);
      let box = panel.root.getElementById("working");
      if (!box) {
        box = document.createElement("div");
        box.id = "working";
        box.popover = "auto";
        box.setAttribute("role", "dialog");
        box.setAttribute("aria-labelledby", "working-title");
        box.innerHTML = '<h2 id="working-title"></h2><pre id="working-text" tabindex="0" aria-live="polite"></pre>';
        box.addEventListener("toggle", (e) => {
          if (e.newState === "closed" && panel.workingFor) panel.workingFor.focus();
        });
        panel.root.append(box);
      }
      panel.root.getElementById("working-title").textContent = title;
      panel.root.getElementById("working-text").textContent = text;
      const under = (panel.workingFor || panel.host).getBoundingClientRect();
      box.style.left = `${Math.max(0, under.left)}px`;
      box.style.top = `${under.bottom + 2}px`;
      if (!box.matches(":popover-open")) box.showPopover();
      panel.root.getElementById("working-text").focus();
    },
    report(name, button, title, message) {
      const panel = windows.get(name);
      const dialog = panel.root.querySelector("dialog");
      const client = panel.root.querySelector(".client");
      panel.root.getElementById("fault-title").textContent = title;
      panel.root.getElementById("fault-text").textContent = message;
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
  Module = {
    page,
    describe(name) {
      return windows.get(name).model;
    },
  };
})();
