"""Colours follow the user's scheme through CSS system colours, every text
stays readable in light and dark, also where a scheme's tones lie near its
text colour, and the badge keeps its fixed red."""
import unittest

from browser import WINDOWS, PageTest, parse_colour

# WCAG: normal text needs 4.5:1; the 18 pt badge is large text, 3:1.
READABLE, LARGE = 4.5, 3.0


class Light(PageTest):
    scheme = "light"

    def setUp(self):
        super().setUp()
        self.open_window("form1")
        self.open_window("form2")

    def test_every_text_is_readable(self):
        for window in WINDOWS:
            for c in self.model(window)["controls"]:
                if c["kind"] == "frame":
                    continue
                with self.subTest(window=window, control=c["name"]):
                    text, back = self.colours(window, c["name"])
                    needed = LARGE if c["badgeFont"] else READABLE
                    self.assertGreaterEqual(self.contrast(text, back), needed, (text, back))

    def test_the_badge_stays_red(self):
        for window, badge in (("Форма3", "Метка2"), ("form1", "Метка16"), ("form2", "Метка16")):
            self.assertEqual(self.colours(window, badge)[0], (255, 0, 0))

    def test_coloured_boxes_stand_out_from_the_window(self):
        window_back = self.colours("form1", None)[1]
        for label in ("x2", "rez2", "Метка1", "s"):
            with self.subTest(label=label):
                self.assertNotEqual(self.colours("form1", label)[1], window_back)
        # Three looks, three tones: names, results and prompts.
        tones = {self.colours("form1", label)[1] for label in ("x2", "rez2", "Метка1")}
        self.assertEqual(len(tones), 3)

    def test_the_scheme_is_the_users(self):
        dark = self.driver.execute_script("return matchMedia('(prefers-color-scheme: dark)').matches")
        self.assertEqual(dark, self.scheme == "dark")
        # The window's face is a tone of the scheme's canvas.
        back = self.colours("form1", None)[1]
        self.assertEqual(sum(back) < 3 * 128, self.scheme == "dark")


class Dark(Light):
    scheme = "dark"


class NearTones(PageTest):
    """A scheme whose label tones lie near its own text colour, as some desktop
    schemes have them: white text on #979797 would be 2.9 : 1. Each coloured
    label's text colour is chosen by its contrast with the actual background."""
    scheme = "light"
    tones = "#404040"

    def setUp(self):
        super().setUp()
        self.use_tones(f":root {{ --system-3: {self.tones}; --system-10: {self.tones}; --system-22: {self.tones}; }}")
        self.open_window("form1")
        self.open_window("form2")

    def use_tones(self, css):
        self.driver.execute_script(
            "const s = document.createElement('style'); s.textContent = arguments[0]; document.head.append(s);", css)

    def coloured_labels(self):
        for window in ("form1", "form2"):
            for c in self.model(window)["controls"]:
                if c["back"] and c["kind"] in ("caption", "result"):
                    yield window, c["name"]

    def canvas_text(self):
        return self.driver.execute_script("""
            const probe = document.createElement('div');
            probe.style.color = 'CanvasText';
            document.body.append(probe);
            const colour = getComputedStyle(probe).color;
            probe.remove();
            return colour;""")

    def assert_readable(self):
        for window, name in self.coloured_labels():
            with self.subTest(window=window, control=name):
                text, back = self.colours(window, name)
                self.assertGreaterEqual(self.contrast(text, back), READABLE, (text, back))

    def test_every_coloured_label_is_readable(self):
        self.assert_readable()
        # The scheme's own text colour would not be: another was chosen.
        self.assertNotEqual(self.colours("form1", "rez2")[0], parse_colour(self.canvas_text()))


class NearTonesDark(NearTones):
    scheme = "dark"
    tones = "#979797"


class SchemeChange(NearTones):
    """The choice is made again when the user's scheme changes."""
    def setUp(self):
        super(NearTones, self).setUp()
        self.use_tones("@media (prefers-color-scheme: dark) "
                       "{ :root { --system-3: #979797; --system-10: #979797; --system-22: #979797; } }")
        self.open_window("form1")
        self.open_window("form2")

    def test_every_coloured_label_is_readable(self):
        self.assert_readable()
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                    {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        self.wait_until("matchMedia('(prefers-color-scheme: dark)').matches")
        self.assert_readable()


del PageTest

if __name__ == "__main__":
    unittest.main()
