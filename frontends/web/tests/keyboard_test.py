"""Tab and Shift+Tab follow each window's focus chain from the model, reach
the close box and go on to the next window; F6 goes round the windows;
Escape closes a message, or else the window, with the focus where it
belongs; in a message Tab stays; Space and Enter press a focused button;
Enter in a field presses nothing."""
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

    def stops(self, window):
        """A window's Tab stops: the model's focus chain, then the close box of a calculator window."""
        chain = self.model(window)["focus"]
        return chain if window == "Форма3" else chain + ["close"]

    def at(self):
        """The window and control that have the focus, the close box as "close"."""
        return self.driver.execute_script("""
            const host = document.activeElement;
            const inner = host && host.shadowRoot && host.shadowRoot.activeElement;
            return inner ? [host.id, inner.classList.contains('close') ? 'close' : inner.id] : null;""")

    def focus(self, window, name):
        self.driver.execute_script(
            "document.getElementById(arguments[0]).shadowRoot.getElementById(arguments[1]).focus()", window, name)

    def test_tab_follows_the_focus_chain_and_goes_on_to_the_next_window(self):
        # In the order they were opened, round to the start window: no window keeps the focus.
        for window, after in zip(WINDOWS, WINDOWS[1:] + WINDOWS[:1]):
            with self.subTest(window=window):
                stops = self.stops(window)
                self.focus(window, stops[0])
                visited = []
                for _ in stops:
                    visited.append(self.at())
                    self.press(Keys.TAB)
                self.assertEqual(visited, [[window, s] for s in stops])
                self.assertEqual(self.at(), [after, self.stops(after)[0]])

    def test_shift_tab_goes_back_and_on_to_the_previous_windows_close_box(self):
        for window, before in zip(WINDOWS, WINDOWS[-1:] + WINDOWS[:-1]):
            with self.subTest(window=window):
                stops = self.stops(window)
                self.focus(window, stops[-1]) if stops[-1] != "close" else self.driver.execute_script(
                    "document.getElementById(arguments[0]).shadowRoot.querySelector('.close').focus()", window)
                visited = []
                for _ in stops:
                    visited.append(self.at())
                    self.shift_tab()
                self.assertEqual(visited, [[window, s] for s in stops[::-1]])
                self.assertEqual(self.at(), [before, self.stops(before)[-1]])

    def test_f6_and_shift_f6_go_round_the_open_windows_where_their_focus_was(self):
        self.focus("form1", "st2")
        self.focus("form2", "s5")
        self.focus("Форма3", "Комманда2")
        self.press(Keys.F6)
        self.assertEqual(self.at(), ["form1", "st2"])
        self.press(Keys.F6)
        self.assertEqual(self.at(), ["form2", "s5"])
        self.press(Keys.F6)
        self.assertEqual(self.at(), ["Форма3", "Комманда2"])
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.F6).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.at(), ["form2", "s5"])
        # A closed window is left out.
        self.press(Keys.ESCAPE)
        self.press(Keys.F6)
        self.assertEqual(self.at(), ["form1", "st2"])

    def test_escape_closes_the_window_and_the_focus_goes_to_the_button_that_opened_it(self):
        for window, opener in (("form2", "Комманда2"), ("form1", "Комманда1")):
            with self.subTest(window=window):
                self.focus(window, "s")
                self.press(Keys.ESCAPE)
                self.assertFalse(self.window(window).is_displayed())
                self.assertEqual(self.at(), ["Форма3", opener])
        # Nothing closes the start window.
        self.press(Keys.ESCAPE)
        self.assertTrue(self.window("Форма3").is_displayed())

    def test_the_close_box_is_reached_and_pressed_by_keyboard(self):
        stops = self.stops("form2")
        self.focus("form2", stops[-2])
        self.press(Keys.TAB)
        self.assertEqual(self.at(), ["form2", "close"])
        self.press(Keys.ENTER)
        self.assertFalse(self.window("form2").is_displayed())
        self.assertEqual(self.at(), ["Форма3", "Комманда2"])

    def test_in_a_message_tab_stays_on_it_and_escape_closes_it(self):
        self.type_into("form2", "s4", "1")
        self.type_into("form2", "s5", "1")
        self.type_into("form2", "s6", "1")
        self.control("form2", "Комманда2").click()
        self.assertTrue(self.fault_dialog("form2").is_displayed())
        self.assertEqual(self.at(), ["form2", "fault-ok"])
        for keys in ((Keys.TAB,), (Keys.TAB, Keys.TAB)):
            self.press(*keys)
            self.assertEqual(self.at(), ["form2", "fault-ok"])
        self.shift_tab()
        self.assertEqual(self.at(), ["form2", "fault-ok"])
        # Escape closes the message only, and the focus is back on the pressed button.
        self.press(Keys.ESCAPE)
        self.assertFalse(self.fault_dialog("form2").is_displayed())
        self.assertTrue(self.window("form2").is_displayed())
        self.assertEqual(self.at(), ["form2", "Комманда2"])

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

    def test_enter_in_a_field_presses_nothing(self):
        self.type_into("form1", "s", "5")
        self.press(Keys.ENTER)
        self.assertEqual(self.caption("form1", "rez2"), "")
        self.assertEqual(self.focused("form1"), "s")
        self.assertEqual(self.control("form1", "s").get_attribute("value"), "5")


if __name__ == "__main__":
    unittest.main()
