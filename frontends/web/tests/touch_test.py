"""«Показать решение» as a pupil reaches it: by taps alone on phones and a
tablet (Chromium's touch emulation, never a right click), by clicks at a
zoomed projector. Every result's working opens from its menu, its answer
can be brought into view, a close button a finger can hit closes it; the
menu lies inside the viewport on top of everything; a finger's tablet gets
touch-sized controls; the on-screen keyboard leaves the field and its
button in view; Back closes what the page opened."""
import unittest

from browser import PageTest
from phone_test import CALCULATIONS, MEASURE

# name: width, height, device scale, mobile, touch
VIEWPORTS = {
    "phone-360": (360, 740, 3, True, True),
    "phone-390": (390, 844, 3, True, True),
    "tablet-768": (768, 1024, 2, True, True),
    # 1024×768 at 150 % and 200 %: fewer CSS pixels, more device pixels each.
    "projector-150": (683, 512, 1.5, False, False),
    "projector-200": (512, 384, 2, False, False),
}

# Where each of a working's parts stands, whether its answer, the last
# line, is inside the viewport and inside the working's own scrolled box, and
# whether every line, broken at the model's marks, fits that box's width.
WORKING = """
const root = document.getElementById(arguments[0]).shadowRoot;
const box = root.getElementById('working');
if (!box || !box.matches(':popover-open')) return null;
const text = root.getElementById('working-text');
const close = root.getElementById('working-close');
const inside = (r) => r.left >= 0 && r.top >= 0 && r.right <= document.documentElement.clientWidth + 0.5
  && r.bottom <= innerHeight + 0.5;
const lines = text.textContent.trimEnd().split('\\n');
const node = text.firstChild;
const end = node.textContent.trimEnd().length;
const range = document.createRange();
range.setStart(node, end - lines[lines.length - 1].length);
range.setEnd(node, end);
const rects = [...range.getClientRects()];
const answer = rects[rects.length - 1];
const port = text.getBoundingClientRect();
const c = close.getBoundingClientRect();
const hit = root.elementFromPoint(c.left + c.width / 2, c.top + c.height / 2);
return {box: inside(box.getBoundingClientRect()), answer: lines[lines.length - 1],
        answerInside: inside(answer) && answer.top >= port.top - 0.5 && answer.bottom <= port.bottom + 0.5,
        close: [c.width, c.height], closeOnTop: hit === close, closeInside: inside(c),
        fits: text.scrollWidth <= text.clientWidth};"""

# The menu's items: their texts, shortcuts shown, and whether each lies
# inside the viewport and is what a finger or the mouse meets there.
MENU = """
const root = document.getElementById(arguments[0]).shadowRoot;
const menu = root.getElementById('copy-menu');
if (!menu || !menu.matches(':popover-open')) return null;
return [...menu.querySelectorAll('button')].map((item) => {
  const r = item.getBoundingClientRect();
  const hit = root.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
  return {id: item.id, keys: [...item.querySelectorAll('kbd')].map((k) => k.textContent),
          enabled: !item.disabled, height: r.height,
          inside: r.left >= 0 && r.top >= 0 && r.right <= document.documentElement.clientWidth + 0.5
            && r.bottom <= innerHeight + 0.5,
          onTop: !!hit && (hit === item || item.contains(hit))};
});"""


class TouchPage(PageTest):
    """A page in one of the viewports, driven by a finger or the mouse."""
    viewport = "phone-360"

    def setUp(self):
        width, height, scale, mobile, touch = VIEWPORTS[self.viewport]
        self.touch_screen = touch
        self.metrics = {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile}
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", self.metrics)
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})
        # A page of its own in the history, whatever the test before left there.
        self.driver.get("about:blank")
        super().setUp()
        # The fitting done in the page's fonts before anything is measured.
        self.wait_until("document.fonts.status === 'loaded'")

    def tearDown(self):
        super().tearDown()
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def root(self, window):
        return f"document.getElementById('{window}').shadowRoot"

    def point(self, window, name, scroll=True):
        """The middle of a control in visual-viewport coordinates, scrolled into view first."""
        return self.driver.execute_script(f"""
            const e = {self.root(window)}.getElementById(arguments[0]);
            if (arguments[1]) e.scrollIntoView({{block: 'center', inline: 'nearest'}});
            const r = e.getBoundingClientRect();
            const v = visualViewport;
            return [(r.left + r.width / 2 - v.offsetLeft) * v.scale, (r.top + r.height / 2 - v.offsetTop) * v.scale];""",
                                          name, scroll)

    def press_at(self, x, y, button="left"):
        """A finger's tap on a touch screen; else the mouse's click with the button given."""
        if self.touch_screen:
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                        {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            return
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                                        {"type": kind, "x": x, "y": y, "button": button, "clickCount": 1})

    def tap(self, window, name, scroll=True, button="left"):
        self.press_at(*self.point(window, name, scroll), button=button)

    def shown(self, window):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).checkVisibility({visibilityProperty: true});", window)

    def open_by_hand(self, window):
        self.tap("Форма3", {"form1": "Комманда1", "form2": "Комманда2"}[window])
        self.wait_until(f"document.getElementById('{window}') && "
                        f"document.getElementById('{window}').checkVisibility({{visibilityProperty: true}})")

    def solve(self, window):
        """Every frame of a window computed, by its own buttons."""
        for name, fields, button, expected in CALCULATIONS:
            if name != window:
                continue
            for field, text in fields.items():
                self.type_into(window, field, text)
            self.tap(window, button)
            self.wait_until(f"{self.root(window)}.getElementById('{next(iter(expected))}').title !== ''")

    def results(self, window):
        return [c["name"] for c in self.model(window)["controls"] if c["kind"] == "result"]

    def menu_of(self, window, label):
        """A result's menu, opened as a finger or the mouse opens it."""
        self.tap(window, label, button="left" if self.touch_screen else "right")
        self.wait_until(f"{self.root(window)}.getElementById('copy-menu')?.matches(':popover-open')")
        return self.driver.execute_script(MENU, window)

    def working(self, window):
        """The open working, scrolled to its end as a finger would."""
        self.driver.execute_script(f"""
            const t = {self.root(window)}.getElementById('working-text');
            t.scrollTop = t.scrollHeight;""")
        return self.driver.execute_script(WORKING, window)

    def working_open(self, window):
        return f"{self.root(window)}.getElementById('working')?.matches(':popover-open')"



class TouchTest(TouchPage):
    def test_every_result_opens_its_working_by_taps_alone_inside_the_viewport(self):
        for window in ("form1", "form2"):
            self.open_by_hand(window)
            self.solve(window)
            labels = self.results(window)
            self.assertGreater(len(labels), 1)
            for label in labels:
                with self.subTest(window=window, result=label):
                    items = self.menu_of(window, label)
                    self.assertEqual([i["id"] for i in items], ["copy", "copy-all", "show-working"])
                    for item in items:
                        self.assertTrue(item["inside"], item)
                        self.assertTrue(item["onTop"], item)
                        if self.touch_screen:
                            self.assertEqual(item["keys"], [], "no shortcut on a touch screen")
                            self.assertGreaterEqual(item["height"], 44)
                    if not self.touch_screen:
                        self.assertEqual(items[1]["keys"], [self.menu_handed_over()[1]["shortcut"]])
                        self.assertEqual(items[2]["keys"], ["Ctrl+Shift+H"])
                    self.assertTrue(items[2]["enabled"])
                    self.tap(window, "show-working", scroll=False)
                    self.wait_until(self.working_open(window))
                    shown = self.working(window)
                    self.assertTrue(shown["box"], "the working lies inside the viewport")
                    self.assertTrue(shown["answer"].startswith("= "), shown["answer"])
                    self.assertTrue(shown["answerInside"], "its answer can be brought into view")
                    self.assertTrue(shown["fits"], "no line wider than the working's text box")
                    self.assertGreaterEqual(min(shown["close"]), 44)
                    self.assertTrue(shown["closeOnTop"] and shown["closeInside"], shown)
                    self.tap(window, "working-close", scroll=False)
                    self.wait_until(f"!{self.working_open(window)}")
                    self.assertTrue(self.shown(window), "closing the working leaves its window")
            self.driver.execute_script("history.back()")
            self.wait_until("document.getElementById('Форма3').checkVisibility({visibilityProperty: true})")

    def test_a_long_working_breaks_its_lines_after_operators_to_fill_its_text_box(self):
        self.open_by_hand("form2")
        for field, text in {"s": "123456.789", "s1": "98765.4321", "s2": "-4567.891"}.items():
            self.type_into("form2", field, text)
        self.tap("form2", "Комманда1")
        self.wait_until(f"{self.root('form2')}.getElementById('rez1').title !== ''")
        self.menu_of("form2", "rez1")
        self.tap("form2", "show-working", scroll=False)
        self.wait_until(self.working_open("form2"))
        # Each line against the room its text box has, in the box's own font;
        # broken for that room, not a narrower one: some broken line with the
        # next line's first term added would not fit.
        shown = self.driver.execute_script(f"""
            const text = {self.root('form2')}.getElementById('working-text');
            const style = getComputedStyle(text);
            const room = text.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
            const measure = document.createElement('canvas').getContext('2d');
            measure.font = style.font;
            const lines = text.textContent.trimEnd().split('\\n');
            const box = text.closest('#working');
            const r = box.getBoundingClientRect();
            return {{sheet: box.classList.contains('sheet'), left: r.left,
                     right: document.documentElement.clientWidth - r.right, room, lines, widths: lines.map((line) => measure.measureText(line).width),
                     longer: lines.map((line, i) => {{
                       const terms = (lines[i + 1] || '').split(' ');
                       let end = terms.findIndex((t, k) => k > 1 && arguments[0].includes(t));
                       end = end < 0 ? terms.length : end + 1;
                       return measure.measureText(line + ' ' + terms.slice(1, end).join(' ')).width;
                     }})}};""", ["+", "\u2212", "\u00b7", "/"])
        broken = [i for i, line in enumerate(shown["lines"][:-1])
                  if line.rsplit(" ", 1)[-1] in ("+", "\u2212", "\u00b7", "/") and not line.startswith("при ")]
        self.assertTrue(broken, shown["lines"])
        if shown["sheet"]:
            # Across the viewport, whatever the lines: they are broken for that width.
            self.assertAlmostEqual(shown["left"], 8, delta=0.5)
            self.assertAlmostEqual(shown["right"], 8, delta=0.5)
        for line, width in zip(shown["lines"], shown["widths"]):
            self.assertLessEqual(width, shown["room"] + 0.5, line)
        for i in broken:
            op = shown["lines"][i].rsplit(" ", 1)[-1]
            self.assertTrue(shown["lines"][i + 1].startswith(op + " "), shown["lines"][i:i + 2])
        self.assertTrue(any(shown["longer"][i] > shown["room"] for i in broken), (shown["room"], shown["lines"]))

    def test_a_tap_outside_closes_the_working_and_does_nothing_else(self):
        self.open_by_hand("form2")
        self.solve("form2")
        self.menu_of("form2", "rez1")
        self.tap("form2", "show-working", scroll=False)
        self.wait_until(self.working_open("form2"))
        # The window's own close box, or else a field, outside the working: neither may act.
        target = self.driver.execute_script(f"""
            const root = {self.root('form2')};
            const w = root.getElementById('working').getBoundingClientRect();
            for (const e of [root.querySelector('.close'), root.getElementById('s4'), root.getElementById('s')]) {{
              e.scrollIntoView({{block: 'nearest'}});
              const r = e.getBoundingClientRect();
              const x = r.left + r.width / 2, y = r.top + r.height / 2;
              if (x < w.left || x > w.right || y < w.top || y > w.bottom)
                return [e.id, x * visualViewport.scale, y * visualViewport.scale];
            }}
            return null;""")
        self.assertIsNotNone(target, "something of the window lies outside the working")
        self.press_at(*target[1:])
        self.wait_until(f"!{self.working_open('form2')}")
        self.assertTrue(self.shown("form2"), "the tap that closed the working closed nothing else")
        if target[0]:
            self.assertNotEqual(self.focused("form2"), target[0], "nor moved the focus to what it hit")
        self.assertTrue(self.driver.execute_script(
            f"return {self.root('form2')}.getElementById('rez1').title !== ''"))

    def test_back_closes_the_working_then_the_window(self):
        self.open_by_hand("form1")
        self.solve("form1")
        self.menu_of("form1", "rez2")
        self.tap("form1", "show-working", scroll=False)
        self.wait_until(self.working_open("form1"))
        self.driver.execute_script("history.back()")
        self.wait_until(f"!{self.working_open('form1')}")
        self.assertTrue(self.shown("form1"), "Back with the working open closes the working only")
        self.driver.execute_script("history.back()")
        self.wait_until("document.getElementById('Форма3').checkVisibility({visibilityProperty: true})")
        self.assertFalse(self.shown("form1"))
        # Opened again, and closed by its own button: Back then leaves the page alone.
        self.open_by_hand("form1")
        self.assertEqual(self.driver.execute_script("return history.state && history.state.kvamel"), 1)


class KeyboardTouchTest(TouchPage):
    """What the on-screen keyboard needs: no field focused by opening a
    window, and the field with its button kept in what the keyboard leaves."""

    def test_opening_a_window_focuses_no_field(self):
        self.open_by_hand("form2")
        self.assertNotEqual(self.driver.execute_script(
            f"return {self.root('form2')}.activeElement?.localName"), "input")

    def test_a_shrunk_visual_viewport_keeps_the_field_and_its_button_in_view(self):
        self.open_by_hand("form2")
        self.driver.execute_script(f"""
            const f = {self.root('form2')}.getElementById('s6');
            f.scrollIntoView({{block: 'end'}});
            f.focus();""")
        height = self.metrics["height"]
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", dict(self.metrics, height=height * 55 // 100))
        self.wait_until(f"visualViewport.height < {height * 0.6}")
        self.wait_until(f"""(() => {{
            const v = visualViewport;
            return ['s6', 'Комманда2'].every((name) => {{
              const r = {self.root('form2')}.getElementById(name).getBoundingClientRect();
              return r.top >= v.offsetTop - 0.5 && r.bottom <= v.offsetTop + v.height + 0.5;
            }});
        }})()""")


class TabletSizesTest(TouchPage):
    viewport = "tablet-768"

    def test_every_button_and_field_a_finger_can_hit(self):
        for window in ("Форма3", "form1", "form2"):
            if window != "Форма3":
                self.open_by_hand(window)
            for c in self.driver.execute_script(MEASURE, window):
                with self.subTest(window=window, control=c["name"]):
                    self.assertGreaterEqual(c["font"], 16 if c["kind"] in ("field", "result") else 14)
                    if c["kind"] in ("button", "field", "close"):
                        self.assertGreaterEqual(min(c["width"], c["height"]), 44)
            if window != "Форма3":
                self.driver.execute_script("history.back()")
                self.wait_until("document.getElementById('Форма3').checkVisibility({visibilityProperty: true})")


for _name in VIEWPORTS:
    globals()[f"TouchTest_{_name.replace('-', '_')}"] = type(f"TouchTest_{_name.replace('-', '_')}", (TouchTest,),
                                                             {"viewport": _name})
    if VIEWPORTS[_name][4] and _name != "tablet-768":
        globals()[f"KeyboardTouchTest_{_name.replace('-', '_')}"] = type(
            f"KeyboardTouchTest_{_name.replace('-', '_')}", (KeyboardTouchTest,), {"viewport": _name})
del TouchPage, TouchTest, KeyboardTouchTest


if __name__ == "__main__":
    unittest.main()
