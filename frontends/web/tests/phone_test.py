"""The page on phones, a zoomed projector and with a large minimum font size:
one window at a time in one column of the model's rows, nothing wider than
the viewport or cut, sizes a finger can hit, taps through Chromium's touch
emulation; and the desktop on a tablet with its windows side by side."""
import unittest

from selenium.webdriver.common.by import By

from browser import PageTest, parse_colour

# name: width, height, device scale, mobile
VIEWPORTS = {
    "phone-320": (320, 568, 2, True),
    "phone-360": (360, 740, 3, True),
    "phone-390": (390, 844, 3, True),
    "phone-414": (414, 896, 3, True),
    # 1024×768 at 200 %: half the CSS pixels, two device pixels each.
    "projector-200": (512, 384, 2, False),
}

# Each calculator: its window, fields, button, and results read back whole.
CALCULATIONS = [
    ("form1", {"s": "1.5"}, "Комманда1", {"rez2": "2,25", "rez10": "57,6650390625"}),
    ("form1", {"st1": "2", "st2": "3"}, "Комманда2", {"r1": "25", "r12": "-65"}),
    ("form2", {"s": "1", "s1": "10", "s2": "2"}, "Комманда1", {"rez1": "100", "rez2": "19"}),
    ("form2", {"s4": "2", "s5": "5", "s6": "3"}, "Комманда2", {"rez3": "242", "rez4": "162"}),
]

# What a window shows in one column, as numbers the checks compare: every
# control's box and font, whether it is on top at its middle, and whether
# its text is cut.
MEASURE = """
const host = document.getElementById(arguments[0]);
const root = host.shadowRoot;
const out = [];
for (const e of root.querySelectorAll('.client > *, .frame > *, .title > *')) {
  if (e.hidden || e.classList.contains('unseen') || e.localName === 'dialog' || e.id === 'copy-menu'
      || e.id === 'shown-note' || e.classList.contains('mark') || e.classList.contains('frame')) continue;
  e.scrollIntoView({block: 'center', inline: 'nearest'});
  const r = e.getBoundingClientRect();
  const hit = root.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
  out.push({name: e.id || e.className, kind: e.classList[0], width: r.width, height: r.height,
            left: r.left, right: r.right, font: parseFloat(getComputedStyle(e).fontSize),
            onTop: !!hit && (hit === e || e.contains(hit)),
            cut: e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1});
}
return out;"""


class PhoneTest(PageTest):
    viewport = "phone-360"

    def setUp(self):
        self.emulate(*VIEWPORTS[self.viewport])
        super().setUp()
        # Measured only once the page's fonts are in and it has laid itself out in one column.
        self.wait_until("document.fonts.status === 'loaded' && document.getElementById('desktop').classList.contains('narrow')")

    def tearDown(self):
        super().tearDown()
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def emulate(self, width, height, scale, mobile):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def root(self, window):
        return f"document.getElementById('{window}').shadowRoot"

    def point(self, window, name):
        """The middle of a control in visual-viewport coordinates, once it is scrolled into view."""
        return self.driver.execute_script(f"""
            const e = arguments[1] ? {self.root(window)}.getElementById(arguments[1]) : {self.root(window)}.querySelector('.close');
            e.scrollIntoView({{block: 'center', inline: 'nearest'}});
            const r = e.getBoundingClientRect();
            const v = visualViewport;
            return [(r.left + r.width / 2 - v.offsetLeft) * v.scale, (r.top + r.height / 2 - v.offsetTop) * v.scale];""",
                                          window, name)

    def touch(self, points):
        """A finger down at the first point, through the others, and up."""
        x, y = points[0]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        for x, y in points[1:]:
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                        {"type": "touchMove", "touchPoints": [{"x": x, "y": y}]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap(self, window, name=None):
        self.touch([self.point(window, name)])

    def tap_open(self, window):
        self.tap("Форма3", {"form1": "Комманда1", "form2": "Комманда2"}[window])
        self.wait_until(f"document.getElementById('{window}') && "
                        f"document.getElementById('{window}').checkVisibility({{visibilityProperty: true}})")

    def visible(self, window):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).checkVisibility({visibilityProperty: true});", window)

    def assert_fits(self, window):
        width = self.driver.execute_script("return [document.documentElement.scrollWidth, innerWidth];")
        self.assertLessEqual(width[0], width[1], f"{window}: the page scrolls sideways")
        for c in self.driver.execute_script(MEASURE, window):
            with self.subTest(window=window, control=c["name"]):
                self.assertTrue(c["onTop"], "covered where it stands")
                self.assertFalse(c["cut"], "its text is cut")
                self.assertGreaterEqual(c["left"], 0)
                self.assertLessEqual(c["right"], width[1])
                self.assertGreaterEqual(c["font"], 16 if c["kind"] in ("field", "result") else 14)
                if c["kind"] in ("button", "field", "close"):
                    self.assertGreaterEqual(min(c["width"], c["height"]), 44)

    def test_every_window_fits_the_viewport_readable_and_tappable(self):
        self.assertTrue(self.visible("Форма3"))
        self.assert_fits("Форма3")
        for window in ("form1", "form2"):
            self.tap_open(window)
            self.assertFalse(self.visible("Форма3"), "one window at a time")
            self.assert_fits(window)
            self.tap(window)
            self.wait_until(f"document.getElementById('Форма3').checkVisibility({{visibilityProperty: true}})")

    def test_each_calculator_typed_and_tapped_shows_its_results_whole(self):
        for window, fields, button, expected in CALCULATIONS:
            with self.subTest(window=window, button=button):
                self.tap_open(window)
                for field, text in fields.items():
                    self.type_into(window, field, text)
                self.tap(window, button)
                self.wait_until(f"{self.root(window)}.getElementById('{next(iter(expected))}').title !== ''")
                for label, text in expected.items():
                    self.assertEqual(self.caption(window, label), text)
                for label in self.results(window):
                    shown, whole = self.shown(window, label), self.caption(window, label)
                    if whole:
                        self.assertIn(shown, (whole, f"≈{shown[1:]}"), label)
                        self.assertTrue(shown == whole or shown.startswith("≈"), label)
                self.assert_fits(window)
                self.tap(window)

    def results(self, window):
        return [c["name"] for c in self.model(window)["controls"] if c["kind"] == "result"]

    def test_a_fault_message_fits_and_its_button_is_reached_without_panning(self):
        self.tap_open("form2")
        for field, text in {"s4": "2", "s5": "5", "s6": "1"}.items():
            self.type_into("form2", field, text)
        self.tap("form2", "Комманда2")
        self.wait_until(f"{self.root('form2')}.querySelector('dialog').open")
        box = self.driver.execute_script(f"""
            const d = {self.root('form2')}.querySelector('dialog');
            const b = {self.root('form2')}.getElementById('fault-ok').getBoundingClientRect();
            const r = d.getBoundingClientRect();
            return {{open: d.open, left: r.left, right: r.right, top: r.top, bottom: r.bottom,
                     ok: [b.left, b.right, b.top, b.bottom, b.width, b.height],
                     okFont: parseFloat(getComputedStyle({self.root('form2')}.getElementById('fault-ok')).fontSize),
                     width: innerWidth, height: innerHeight, page: document.documentElement.scrollWidth}};""")
        self.assertTrue(box["open"])
        self.assertGreaterEqual(box["left"], 0)
        self.assertLessEqual(box["right"], box["width"])
        self.assertLessEqual(box["page"], box["width"])
        left, right, top, bottom, width, height = box["ok"]
        self.assertTrue(0 <= left and right <= box["width"] and 0 <= top and bottom <= box["height"], box)
        self.assertGreaterEqual(min(width, height), 44)
        self.assertGreaterEqual(box["okFont"], 16)
        self.tap("form2", "fault-ok")
        self.wait_until(f"!{self.root('form2')}.querySelector('dialog').open")

    def test_the_copy_menu_and_a_working_open_inside_the_viewport(self):
        self.tap_open("form2")
        self.type_into("form2", "s", "1")
        self.tap("form2", "Комманда1")
        self.wait_until(f"{self.root('form2')}.getElementById('rez2').title !== ''")
        # A finger's tap on the result: no right button, no long press.
        self.tap("form2", "rez2")
        self.wait_until(f"{self.root('form2')}.getElementById('copy-menu')?.matches(':popover-open')")
        box = self.driver.execute_script(f"""
            const m = {self.root('form2')}.getElementById('copy-menu').getBoundingClientRect();
            return [m.left, m.right, innerWidth, document.documentElement.scrollWidth];""")
        self.assertTrue(0 <= box[0] and box[1] <= box[2] and box[3] <= box[2], box)
        # The result's working from the menu, inside the viewport too.
        self.tap("form2", "show-working")
        self.wait_until(f"{self.root('form2')}.getElementById('working')?.matches(':popover-open')")
        box = self.driver.execute_script(f"""
            const w = {self.root('form2')}.getElementById('working');
            const r = w.getBoundingClientRect();
            return [w.matches(':popover-open'), r.left, r.right, innerWidth, w.scrollWidth <= w.clientWidth];""")
        self.assertEqual(box[0], True)
        self.assertTrue(0 <= box[1] and box[2] <= box[3] and box[4], box)

    def test_the_way_back_leads_to_the_start_window_and_each_window_is_made_once(self):
        self.tap_open("form1")
        self.type_into("form1", "s", "7")
        self.tap("form1")
        self.wait_until("document.getElementById('Форма3').checkVisibility({visibilityProperty: true})")
        self.assertFalse(self.visible("form1"))
        self.tap_open("form2")
        self.tap("form2")
        self.tap_open("form1")
        self.assertEqual(self.control("form1", "s").get_attribute("value"), "7")
        self.assertEqual(self.driver.execute_script("return document.querySelectorAll('#desktop > section').length"), 3)
        # Its text is the model's, not the desktop's close box.
        self.assertNotEqual(self.driver.execute_script(f"return {self.root('form1')}.querySelector('.close').textContent"),
                            "✕")

    def test_a_finger_on_a_title_bar_drags_nothing(self):
        self.tap_open("form1")
        before = self.window("form1").rect
        x, y = self.driver.execute_script(f"""
            const r = {self.root('form1')}.querySelector('.title-text').getBoundingClientRect();
            return [r.left + 10, r.top + r.height / 2];""")
        self.touch([(x, y), (x + 30, y + 20), (x + 60, y + 40)])
        after = self.window("form1").rect
        self.assertEqual((after["x"], after["y"]), (before["x"], before["y"]))
        self.assertNotEqual(self.driver.execute_script(
            f"return getComputedStyle({self.root('form1')}.querySelector('.title')).touchAction"), "none")

    def test_fields_ask_for_the_whole_keyboard(self):
        self.tap_open("form2")
        for name in ("s", "s6"):
            field = self.control("form2", name)
            self.assertEqual(field.get_dom_attribute("inputmode"), "text")
            self.assertEqual(field.get_dom_attribute("autocapitalize"), "off")
            self.assertEqual(field.get_dom_attribute("autocorrect"), "off")
            self.assertEqual(field.get_dom_attribute("spellcheck"), "false")
            self.assertTrue(field.get_dom_attribute("enterkeyhint"))


def viewport_case(name, **more):
    return type(f"PhoneTest_{name.replace('-', '_')}", (PhoneTest,), {"viewport": name, **more})


for _name in VIEWPORTS:
    globals()[f"PhoneTest_{_name.replace('-', '_')}"] = viewport_case(_name)
# A low-vision setting on a desktop screen: the boxes are made for a smaller font.
VIEWPORTS["desktop-minimum-18"] = (1200, 900, 1, False)
LargeMinimumFontTest = viewport_case("desktop-minimum-18", prefs={"webkit.webprefs.minimum_font_size": 18})
del PhoneTest


class TabletTest(PageTest):
    """Where the windows fit: the desktop, each calculator window beside or
    below the others, never over them."""

    def test_the_calculator_windows_open_beside_or_below_each_other(self):
        for width, height, scale in ((768, 1024, 2), (910, 512, 1.5)):
            with self.subTest(width=width):
                self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                            {"width": width, "height": height, "deviceScaleFactor": scale,
                                             "mobile": False})
                self.open_page()
                self.assertEqual(self.driver.execute_script("return document.getElementById('desktop').className"), "")
                self.open_window("form1")
                self.open_window("form2")
                boxes = [self.window(name).rect for name in ("Форма3", "form1", "form2")]
                for i, a in enumerate(boxes):
                    for b in boxes[i + 1:]:
                        apart = (a["x"] + a["width"] <= b["x"] or b["x"] + b["width"] <= a["x"]
                                 or a["y"] + a["height"] <= b["y"] or b["y"] + b["height"] <= a["y"])
                        self.assertTrue(apart, (a, b))
                self.assertLessEqual(*self.driver.execute_script(
                    "return [document.documentElement.scrollWidth, innerWidth];"))
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


class TurnedTest(PageTest):
    """A window that changes between the desktop and one column, as a
    tablet turned or a zoom changed: its results fitted again each time, and
    the desktop boxes back as they were."""

    def metrics(self, width, mobile):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": 800, "deviceScaleFactor": 1, "mobile": mobile})

    def fonts(self, window):
        return self.driver.execute_script(f"""
            return [...document.getElementById(arguments[0]).shadowRoot.querySelectorAll('.result')]
                .map((e) => parseFloat(getComputedStyle(e).fontSize));""", window)

    def test_results_are_fitted_again_when_the_page_changes_between_the_two(self):
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        self.open_window("form1")
        self.type_into("form1", "s", "1.1")
        self.control("form1", "Комманда1").click()
        boxes = [self.control("form1", name).rect for name in ("s", "rez10", "x10")]
        desktop = self.fonts("form1")
        self.metrics(360, True)
        self.wait_until("document.getElementById('desktop').classList.contains('narrow')")
        self.assertTrue(all(size >= 16 for size in self.fonts("form1")))
        self.assertEqual(self.caption("form1", "rez10"), "2,5937424601")
        self.metrics(1200, False)
        self.wait_until("!document.getElementById('desktop').classList.contains('narrow')")
        self.assertEqual(self.fonts("form1"), desktop)
        self.assertEqual([self.control("form1", name).rect for name in ("s", "rez10", "x10")], boxes)


class ForcedColoursTest(PageTest):
    """Forced colours, light and dark, on the desktop and in one column: the
    titles and close boxes keep text readable on what is drawn behind it."""

    # A text's colour and what it shows on: where the browser still adjusts
    # the element, a backplate of Canvas; otherwise the nearest background.
    SEEN = """
        const root = document.getElementById(arguments[0]).shadowRoot;
        return [...root.querySelectorAll('.title-text, .close')].map((e) => {
          const style = getComputedStyle(e);
          let back = e;
          while (getComputedStyle(back).backgroundColor === 'rgba(0, 0, 0, 0)' && back.parentElement)
            back = back.parentElement;
          let behind = getComputedStyle(back).backgroundColor;
          if (style.forcedColorAdjust !== 'none') {
            const probe = document.createElement('i');
            probe.style.color = 'Canvas';
            document.body.append(probe);
            behind = getComputedStyle(probe).color;
            probe.remove();
          }
          return [e.className, style.color, behind];
        });"""

    def test_titles_and_close_boxes_stay_readable(self):
        for scheme in ("light", "dark"):
            for width in (1200, 360):
                with self.subTest(scheme=scheme, width=width):
                    self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
                        {"name": "forced-colors", "value": "active"}, {"name": "prefers-color-scheme", "value": scheme}]})
                    self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                                {"width": width, "height": 800, "deviceScaleFactor": 1,
                                                 "mobile": width < 400})
                    self.open_page()
                    self.open_window("form1")
                    # Active and inactive titles both.
                    for window in ("Форма3", "form1"):
                        for name, text, back in self.driver.execute_script(self.SEEN, window):
                            text, back = parse_colour(text), parse_colour(back)
                            self.assertGreaterEqual(self.contrast(text, back), 4.5, (window, name, text, back))
                    if width > 400:
                        self.window("Форма3").shadow_root.find_element(By.CSS_SELECTOR, ".title-text").click()
                        for name, text, back in self.driver.execute_script(self.SEEN, "form1"):
                            self.assertGreaterEqual(self.contrast(parse_colour(text), parse_colour(back)), 4.5, name)
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


if __name__ == "__main__":
    unittest.main()
