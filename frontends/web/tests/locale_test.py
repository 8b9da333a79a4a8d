"""Result texts use the decimal separator of the browser's language, as the
browser's Intl writes numbers in it, not a guess from the language's name;
the page hands it to the library before the first result or message; fields
always read the full stop."""
import unittest

from browser import PageTest

# A language and the separator its users write, whatever the page would guess
# from its name: many languages besides Russian use a comma, and Arabic as
# written in Egypt the Arabic decimal separator. None: as the browser itself
# writes a number in that language (Debian's Chromium has no number data for
# Belarusian or Kazakh and writes "." for them everywhere; the page agrees).
LANGUAGES = [("ru-RU", ","), ("en-US", "."), ("uk-UA", ","), ("be-BY", None), ("kk-KZ", None),
             ("de-DE", ","), ("fr-FR", ","), ("ar-EG", "\u066b")]


class Language(PageTest):
    language = "ru-RU"
    separator = ","

    def setUp(self):
        super().setUp()
        if self.separator is None:
            self.separator = self.driver.execute_script(
                "return (0.5).toLocaleString(arguments[0]).replace(/[0-9]/g, '');", self.language)

    def test_results_use_the_languages_separator(self):
        self.open_window("form1")
        self.type_into("form1", "s", "1.5")
        self.control("form1", "Комманда1").click()
        self.assertEqual(self.caption("form1", "rez2"), f"2{self.separator}25")
        self.assertEqual(self.caption("form1", "rez10"), f"57{self.separator}6650390625")
        # A result typed back reads only up to a separator other than the full stop.
        self.type_into("form1", "s", self.caption("form1", "rez2"))
        self.control("form1", "Комманда1").click()
        self.assertEqual(self.caption("form1", "rez2"), "4" if self.separator != "." else "5.0625")

    def test_a_fault_on_the_first_press_uses_the_languages_separator(self):
        # The library learns the separator at the first press; a message then must already have it.
        self.open_window("form1")
        self.type_into("form1", "s", "1e40")
        self.control("form1", "Комманда1").click()
        message = self.window("form1").shadow_root.find_element("css selector", "#fault-text").text
        self.assertIn(f"1{self.separator}79·10³⁰⁸", message)


for name, separator in LANGUAGES:
    globals()[name.replace("-", "_")] = type(name.replace("-", "_"), (Language,),
                                             {"language": name, "separator": separator})
del Language, PageTest

if __name__ == "__main__":
    unittest.main()
