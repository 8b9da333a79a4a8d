"""The calculator windows are panels: at most one of each, made on the first
press, brought to the front on every press, movable and closable."""
import unittest

from selenium.webdriver import ActionChains
from selenium.webdriver.common.by import By

from browser import PageTest


class WindowsTest(PageTest):
    def z(self, window):
        return int(self.window(window).value_of_css_property("z-index"))

    def test_each_calculator_window_exists_at_most_once_and_comes_to_the_front(self):
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#desktop > section").__len__(), 1)
        self.open_window("form1")
        self.open_window("form2")
        self.assertGreater(self.z("form2"), self.z("form1"))
        self.type_into("form1", "s", "7")
        self.open_window("form1")
        self.assertGreater(self.z("form1"), self.z("form2"))
        self.open_window("form2")
        self.open_window("form1")
        ids = [e.get_attribute("id") for e in self.driver.find_elements(By.CSS_SELECTOR, "#desktop > section")]
        self.assertEqual(sorted(ids), sorted(["Форма3", "form1", "form2"]))
        # The same window, its text still typed in.
        self.assertEqual(self.control("form1", "s").get_attribute("value"), "7")

    def test_a_closed_window_opens_again_as_it_was(self):
        self.open_window("form1")
        self.type_into("form1", "s", "3")
        self.control("form1", "Комманда1").click()
        self.window("form1").shadow_root.find_element(By.CSS_SELECTOR, ".close").click()
        self.assertFalse(self.window("form1").is_displayed())
        self.open_window("form1")
        self.assertTrue(self.window("form1").is_displayed())
        self.assertEqual(self.caption("form1", "rez3"), "27")
        self.assertEqual(self.focused("form1"), "Комманда1")

    def test_a_window_moves_by_its_title_bar(self):
        self.open_window("form2")
        before = self.window("form2").rect
        title = self.window("form2").shadow_root.find_element(By.CSS_SELECTOR, ".title-text")
        ActionChains(self.driver).click_and_hold(title).move_by_offset(60, 40).release().perform()
        after = self.window("form2").rect
        self.assertEqual((after["x"] - before["x"], after["y"] - before["y"]), (60, 40))
        # Moving changes nothing inside it.
        self.assertEqual(self.model("form2")["width"],
                         self.window("form2").shadow_root.find_element(By.CSS_SELECTOR, ".client").rect["width"])

    def test_a_click_in_a_window_brings_it_to_the_front(self):
        self.open_window("form1")
        self.open_window("form2")
        self.window("form1").shadow_root.find_element(By.CSS_SELECTOR, ".title-text").click()
        self.assertGreater(self.z("form1"), self.z("form2"))


if __name__ == "__main__":
    unittest.main()
