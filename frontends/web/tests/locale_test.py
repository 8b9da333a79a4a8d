"""Result texts use the decimal separator of the browser's language, which
the page hands to the library; fields always read the full stop."""
import unittest

from browser import PageTest


class Russian(PageTest):
    language = "ru-RU"
    separator = ","

    def test_results_use_the_languages_separator(self):
        self.open_window("form1")
        self.type_into("form1", "s", "1.5")
        self.control("form1", "Комманда1").click()
        self.assertEqual(self.caption("form1", "rez2"), f"2{self.separator}25")
        # A result typed back reads only up to a comma.
        self.type_into("form1", "s", self.caption("form1", "rez2"))
        self.control("form1", "Комманда1").click()
        self.assertEqual(self.caption("form1", "rez2"), "4" if self.separator == "," else "5,0625".replace(",", "."))

    def test_the_language_is_the_browsers(self):
        self.assertEqual(self.driver.execute_script("return navigator.language"), self.language)


class English(Russian):
    language = "en-US"
    separator = "."


del PageTest

if __name__ == "__main__":
    unittest.main()
