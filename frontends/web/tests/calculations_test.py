"""Presses run the model's calculations: each button writes its own labels,
faults come as an alert dialog modal to their window, long results are set
smaller and then rounded with "≈", kept whole in the title and the clipboard."""
import decimal
import unittest

from selenium.webdriver.common.by import By

from browser import PageTest

POWERS_OF_1_1 = ["1,21", "1,331", "1,4641", "1,61051", "1,771561", "1,9487171", "2,14358881", "2,357947691",
                 "2,5937424601"]
# Long in every power: fifteen digits and a sign, zeros or an exponent.
LONG_POWERS = "-0.0123456789"
LONG_NINTH_POWER = "-6,66246275971994E-18"


def rounded(whole):
    """Each reading of a result text with a comma rounded half up to 1 … all
    of its significant digits, trailing zeros dropped; an E text stays in
    E form."""
    mantissa, _, exponent = whole.partition("E")
    value = decimal.Decimal(mantissa.replace(",", "."))
    digits = len(mantissa.replace(",", "").replace("-", "").lstrip("0"))
    readings = set()
    for n in range(1, digits + 1):
        places = value.adjusted() - n + 1
        text = format(value.quantize(decimal.Decimal(1).scaleb(places), rounding=decimal.ROUND_HALF_UP), "f")
        if "." in text:
            text = text.rstrip("0").rstrip(".")
        readings.add(text.replace(".", ",") + ("E" + exponent if exponent else ""))
        if not exponent:  # a plain text may be shortened to E form
            scaled = value.scaleb(-value.adjusted())
            digits_n = format(scaled.quantize(decimal.Decimal(1).scaleb(1 - n), rounding=decimal.ROUND_HALF_UP), "f")
            if "." in digits_n:
                digits_n = digits_n.rstrip("0").rstrip(".")
            readings.add(f"{digits_n.replace('.', ',')}E{value.adjusted():+d}")
    return readings


class CalculationsTest(PageTest):
    def setUp(self):
        super().setUp()
        self.open_window("form1")
        self.open_window("form2")

    def results(self, window, labels):
        return [self.caption(window, label) for label in labels]

    def test_each_button_writes_only_its_own_results(self):
        powers = [f"rez{n}" for n in range(2, 11)]
        formulas = [f"r{n}" for n in range(1, 13)]
        self.type_into("form1", "s", "1.1")
        self.control("form1", "Комманда1").click()
        self.assertEqual(self.results("form1", powers), POWERS_OF_1_1)
        self.assertEqual(self.results("form1", formulas), [""] * 12)
        self.type_into("form1", "st1", "-2")
        self.type_into("form1", "st2", "3")
        self.control("form1", "Комманда2").click()
        self.assertEqual(self.results("form1", formulas),
                         ["1", "25", "1", "-125", "1", "625", "13", "-5", "19", "-35", "97", "-65"])
        self.assertEqual(self.results("form1", powers), POWERS_OF_1_1)
        # The other window's rez2 is its own label.
        self.assertEqual(self.caption("form2", "rez2"), "")
        for field, text in (("s", "1"), ("s1", "5"), ("s2", "2"), ("s4", "1"), ("s5", "5"), ("s6", "2")):
            self.type_into("form2", field, text)
        self.control("form2", "Комманда1").click()
        self.assertEqual(self.results("form2", ["rez1", "rez2", "rez3", "rez4"]), ["25", "9", "", ""])
        self.control("form2", "Комманда2").click()
        self.assertEqual(self.results("form2", ["rez1", "rez2", "rez3", "rez4"]), ["25", "9", "31", "16"])
        self.assertEqual(self.caption("form1", "rez2"), POWERS_OF_1_1[0])

    def test_a_fault_is_an_alert_modal_to_its_window_only(self):
        for field, text in (("s4", "5"), ("s5", "0.5"), ("s6", "0")):
            self.type_into("form2", field, text)
        self.control("form2", "Комманда2").click()
        dialog = self.fault_dialog("form2")
        self.assertTrue(dialog.is_displayed())
        self.assertEqual(dialog.get_attribute("role"), "alertdialog")
        message = self.window("form2").shadow_root.find_element(By.ID, "fault-text").text
        self.assertIn("«Bn (Геометрическая прогрессия)»", message)
        # Sn was written before the fault; Bn keeps its caption.
        self.assertEqual([self.caption("form2", "rez3"), self.caption("form2", "rez4")], ["5", ""])
        self.assertEqual(self.focused("form2"), "fault-ok")
        # Its own window waits for the dialog; the other windows do not.
        self.assertTrue(self.driver.execute_script(
            "return document.getElementById('form2').shadowRoot.querySelector('.client').inert"))
        self.type_into("form1", "s", "2")
        self.control("form1", "Комманда1").click()
        self.assertEqual(self.caption("form1", "rez10"), "1024")
        self.window("form2").shadow_root.find_element(By.ID, "fault-ok").click()
        self.assertFalse(dialog.is_displayed())
        # The focus goes back as the dialog's close event is handled, a task later.
        self.wait_until("document.getElementById('form2').shadowRoot.activeElement?.id === 'Комманда2'")
        self.assertEqual(self.focused("form2"), "Комманда2")
        # And the window goes on.
        self.type_into("form2", "s5", "3")
        self.type_into("form2", "s6", "2")
        self.control("form2", "Комманда2").click()
        self.assertEqual([self.caption("form2", "rez3"), self.caption("form2", "rez4")], ["35", "20"])

    def test_a_fault_leaves_the_labels_as_the_calculation_left_them(self):
        self.type_into("form1", "s", "2")
        self.control("form1", "Комманда1").click()
        self.type_into("form1", "s", "1e40")
        self.control("form1", "Комманда1").click()
        self.assertTrue(self.fault_dialog("form1").is_displayed())
        shown = self.results("form1", [f"rez{n}" for n in range(2, 11)])
        self.assertEqual(shown[:6], ["1E+80", "1E+120", "1E+160", "1E+200", "1E+240", "1E+280"])
        self.assertEqual(shown[6:], ["256", "512", "1024"])

    def font_size(self, window, name):
        return self.driver.execute_script(
            "return parseFloat(getComputedStyle(document.getElementById(arguments[0]).shadowRoot"
            ".getElementById(arguments[1])).fontSize);", window, name)

    def overflows(self, window, name):
        return self.driver.execute_script(
            "const e = document.getElementById(arguments[0]).shadowRoot.getElementById(arguments[1]);"
            "return e.scrollWidth > e.clientWidth;", window, name)

    def test_a_long_result_is_set_smaller_before_it_is_rounded(self):
        window_font = self.font_size("form1", "s")
        self.type_into("form1", "s", "1.5")
        self.control("form1", "Комманда1").click()
        # 1.5^10 does not fit at the window's font, but whole at a smaller one.
        self.assertEqual(self.shown("form1", "rez10"), "57,6650390625")
        self.assertLess(self.font_size("form1", "rez10"), window_font)
        self.assertGreaterEqual(self.font_size("form1", "rez10"), 8)  # 6 pt, the captions' floor
        self.assertFalse(self.overflows("form1", "rez10"))
        # Only the results that do not fit are set smaller.
        self.assertEqual(self.shown("form1", "rez9"), "38,443359375")
        self.assertEqual(self.font_size("form1", "rez9"), window_font)
        self.assertEqual(self.font_size("form1", "rez2"), window_font)
        # A short result goes back to the window's font.
        self.type_into("form1", "s", "2")
        self.control("form1", "Комманда1").click()
        self.assertEqual(self.font_size("form1", "rez10"), window_font)

    def test_a_long_result_is_rounded_and_kept_whole(self):
        window_font = self.font_size("form1", "s")
        self.type_into("form1", "s", LONG_POWERS)
        self.control("form1", "Комманда1").click()
        powers = [f"rez{n}" for n in range(2, 11)]
        whole = self.caption("form1", "rez9")
        self.assertEqual(whole, LONG_NINTH_POWER)
        shown = self.shown("form1", "rez9")
        self.assertTrue(shown.startswith("≈"), shown)
        self.assertIn(shown[1:], rounded(whole))
        # Every power is too long for the window's font: all share one
        # smaller font, and only what does not fit even at the floor is rounded.
        sizes = {self.font_size("form1", label) for label in powers}
        self.assertEqual(len(sizes), 1)
        self.assertLess(sizes.pop(), window_font)
        for label in powers:
            with self.subTest(label=label):
                self.assertFalse(self.overflows("form1", label))
                text = self.shown("form1", label)
                self.assertTrue(text == self.caption("form1", label) or text.startswith("≈"), text)
                # The whole rounded text: rounded half up, not cut, at however many digits fit.
                if text.startswith("≈"):
                    self.assertIn(text[1:], rounded(self.caption("form1", label)))
        # A result that fits is shown as it is.
        self.type_into("form1", "s", "2")
        self.control("form1", "Комманда1").click()
        self.assertEqual(self.shown("form1", "rez10"), "1024")
        self.assertEqual(self.caption("form1", "rez10"), "1024")

    def test_copy_puts_the_whole_result_on_the_clipboard(self):
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.server.url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.type_into("form1", "s", LONG_POWERS)
        self.control("form1", "Комманда1").click()
        from selenium.webdriver import ActionChains
        ActionChains(self.driver).context_click(self.control("form1", "rez9")).perform()
        item = self.window("form1").shadow_root.find_element(By.ID, "copy")
        self.assertEqual(item.text, "Копировать")
        item.click()
        copied = self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], () => arguments[0](null));")
        self.assertEqual(copied, LONG_NINTH_POWER)

    def test_no_exception_reaches_javascript(self):
        # A field beyond the range of numbers throws inside the library.
        self.type_into("form1", "st1", "1e400")
        self.control("form1", "Комманда2").click()
        self.assertTrue(self.fault_dialog("form1").is_displayed())
        # The model names the field by its prompt.
        self.assertIn("Введите A", self.window("form1").shadow_root.find_element(By.ID, "fault-text").text)


if __name__ == "__main__":
    unittest.main()
