"""Tab and Shift+Tab follow each window's focus chain from the model and go
round within the window; Space and Enter press a focused button; Enter in a
field presses nothing."""
import unittest

from selenium.webdriver import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import WINDOWS, PageTest


class KeyboardTest(PageTest):
    def setUp(self):
        super().setUp()
        self.open_window("form1")
        self.open_window("form2")

    def press(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def shift_tab(self):
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    def test_tab_goes_round_the_focus_chain_and_shift_tab_back(self):
        for window in WINDOWS:
            chain = self.model(window)["focus"]
            with self.subTest(window=window):
                self.driver.execute_script(
                    "document.getElementById(arguments[0]).shadowRoot.getElementById(arguments[1]).focus()",
                    window, chain[0])
                visited = [self.focused(window)]
                for _ in chain:
                    self.press(Keys.TAB)
                    visited.append(self.focused(window))
                self.assertEqual(visited, chain + chain[:1])
                backwards = [self.focused(window)]
                for _ in chain:
                    self.shift_tab()
                    backwards.append(self.focused(window))
                self.assertEqual(backwards, chain[:1] + chain[::-1])

    def test_a_new_window_has_the_focus_on_its_first_control(self):
        self.open_page()
        self.assertEqual(self.focused("Форма3"), "Комманда1")
        self.open_window("form2")
        self.assertEqual(self.focused("form2"), "s")

    def test_space_and_enter_press_the_focused_button(self):
        self.type_into("form1", "s", "3")
        self.press(Keys.TAB)
        self.assertEqual(self.focused("form1"), "Комманда1")
        self.press(Keys.SPACE)
        self.assertEqual(self.caption("form1", "rez2"), "9")
        self.type_into("form1", "s", "4")
        self.press(Keys.TAB, Keys.ENTER)
        self.assertEqual(self.caption("form1", "rez2"), "16")

    def test_enter_and_escape_in_a_field_press_nothing(self):
        self.type_into("form1", "s", "5")
        self.press(Keys.ENTER, Keys.ESCAPE)
        self.assertEqual(self.caption("form1", "rez2"), "")
        self.assertEqual(self.focused("form1"), "s")
        self.assertEqual(self.control("form1", "s").get_attribute("value"), "5")


if __name__ == "__main__":
    unittest.main()
