"""«Показать решение» on the page: a result's working in a popover under its
row, from the results' menu or, for the frame in use, from the keyboard; its
text can be selected and is read out. The wording is the model's; here, that
the popover shows the working of the very result asked for."""
import unittest

from selenium.webdriver import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import PageTest

MINUS = "\u2212"


class WorkingTest(PageTest):
    def setUp(self):
        super().setUp()
        self.open_window("form2")

    def fill(self, fields):
        for field, text in fields.items():
            self.type_into("form2", field, text)

    def popover(self):
        """The working as drawn: open or not, its lines, where it stands."""
        return self.driver.execute_script("""
            const root = document.getElementById('form2').shadowRoot;
            const box = root.getElementById('working');
            if (!box || !box.matches(':popover-open')) return null;
            const text = root.getElementById('working-text');
            return {lines: text.textContent.trimEnd().split('\\n'), top: box.getBoundingClientRect().top,
                    live: text.getAttribute('aria-live'), focused: root.activeElement === text,
                    selectable: getComputedStyle(box).userSelect !== 'none'};""")


    def menu_item(self, label):
        ActionChains(self.driver).context_click(self.control("form2", label)).perform()
        return self.window("form2").shadow_root.find_element(By.ID, "show-working")

    def test_the_menu_shows_the_working_of_its_result_under_it(self):
        item = self.menu_item("rez1")
        self.assertEqual(item.accessible_name, self.menu_handed_over()[2]["text"])
        self.assertFalse(item.is_enabled(), "nothing computed yet")
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()

        self.fill({"s": "2", "s1": "10", "s2": "-3"})
        self.control("form2", "Комманда1").click()
        for label in ("rez1", "rez2"):
            with self.subTest(label):
                item = self.menu_item(label)
                self.assertTrue(item.is_enabled())
                item.click()
                shown = self.popover()
                self.assertIsNotNone(shown)
                # The last value is the label's, with a true minus.
                self.assertEqual(shown["lines"][-1], "= " + self.caption("form2", label).replace("-", MINUS))
                self.assertGreaterEqual(len(shown["lines"]), 4)
                self.assertIn("(" + MINUS + "3)", "\n".join(shown["lines"]), "the negative d in brackets")
                result = self.control("form2", label).rect
                self.assertGreaterEqual(shown["top"], result["y"] + result["height"] - 1)
                self.assertEqual(shown["live"], "polite")
                self.assertTrue(shown["focused"])
                self.assertTrue(shown["selectable"])
                # Esc closes it, not the window, and gives the focus back.
                ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
                self.assertIsNone(self.popover())
                self.assertTrue(self.control("form2", label).is_displayed())
                self.assertEqual(self.focused("form2"), "Комманда1")

    def test_the_shortcut_shows_the_workings_of_the_frame_in_use(self):
        self.fill({"s": "1", "s1": "5", "s2": "2", "s4": "1", "s5": "5", "s6": "2"})
        self.control("form2", "Комманда1").click()
        self.control("form2", "Комманда2").click()
        self.control("form2", "s5").click()
        key = self.shortcuts()["working"]["code"].removeprefix("Key").lower()
        ActionChains(self.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys(key) \
            .key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform()
        shown = self.popover()
        self.assertIsNotNone(shown)
        self.assertIn("= " + self.caption("form2", "rez3"), shown["lines"])
        self.assertIn("= " + self.caption("form2", "rez4"), shown["lines"])
        self.assertNotIn("= " + self.caption("form2", "rez1"), shown["lines"], "only the frame in use")
        self.assertEqual(self.control("form2", "s5").get_attribute("value"), "5", "the keys typed nothing")

    def test_the_working_is_written_larger_than_its_window_by_the_models_scale(self):
        self.fill({"s": "2", "s1": "10", "s2": "-3"})
        self.control("form2", "Комманда1").click()
        self.menu_item("rez1").click()
        self.assertIsNotNone(self.popover())
        text, around, scale = self.driver.execute_script("""
            const text = document.getElementById('form2').shadowRoot.getElementById('working-text');
            const size = (e) => parseFloat(getComputedStyle(e).fontSize);
            return [size(text), size(text.parentElement),
                    getComputedStyle(document.documentElement).getPropertyValue('--working-scale')];""")
        self.assertGreater(float(scale), 1, "the scale the model hands over")
        self.assertAlmostEqual(text / around, float(scale), delta=0.01)

    def test_long_lines_break_after_an_operator_which_the_next_line_repeats(self):
        self.fill({"s": "123456.789", "s1": "98765.4321", "s2": "-4567.891"})
        self.control("form2", "Комманда1").click()
        self.menu_item("rez1").click()
        shown = self.driver.execute_script("""
            const root = document.getElementById('form2').shadowRoot;
            const box = root.getElementById('working');
            const text = root.getElementById('working-text');
            return {lines: text.textContent.trimEnd().split('\\n'),
                    fits: text.scrollWidth <= text.clientWidth};""")
        operators = ("+", MINUS, "\u00b7", "/")
        broken = [i for i, line in enumerate(shown["lines"][:-1])
                  if line.rsplit(" ", 1)[-1] in operators and not line.startswith("при ")]
        self.assertTrue(broken, shown["lines"])
        for i in broken:
            op = shown["lines"][i].rsplit(" ", 1)[-1]
            self.assertTrue(shown["lines"][i + 1].startswith(op + " "), shown["lines"][i:i + 2])
        self.assertTrue(shown["fits"], "no line wider than the popover")


if __name__ == "__main__":
    unittest.main()
