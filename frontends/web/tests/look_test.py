"""Colours follow the user's scheme through CSS system colours, every text
stays readable in light and dark, and the badge keeps its fixed red."""
import unittest

from browser import WINDOWS, PageTest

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


del PageTest

if __name__ == "__main__":
    unittest.main()
