"""What a pupil sees around the results: fields read only in part are marked,
results a fault left over look left over, the focus comes back after a fault,
a frame's results can be copied whole, and the contact note can be selected."""
import unittest

from selenium.common.exceptions import TimeoutException
from selenium.webdriver import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser import PageTest, spoken_names

MINUS = "\u2212"

# window, button, field, text, the note (None: not marked)
READINGS = [
    ("comma", "form1", "Комманда1", "s", "2,5", "Прочитано как 2. Дробную часть отделяйте точкой: 2.5"),
    ("blank inside", "form1", "Комманда2", "st1", "1 000", "Прочитано как 1. Пробелы внутри числа не ставьте: 1000"),
    ("fraction bar", "form2", "Комманда1", "s2", "1/2", "Прочитано как 1. Дробь наберите десятичной: 0.5"),
    ("typographic minus", "form2", "Комманда2", "s6", f"{MINUS}3",
     f"Прочитано как 0. Чтение остановил знак «{MINUS}»: минус набирайте знаком «-»"),
    ("whole number", "form1", "Комманда1", "s", " 2.5 ", None),
    ("empty", "form2", "Комманда1", "s", "", None),
]


class PupilViewTest(PageTest):
    def setUp(self):
        super().setUp()
        self.open_window("form1")
        self.open_window("form2")

    def script(self, window, body, *args):
        """Runs `body` with `root` the window's shadow root."""
        return self.driver.execute_script(
            f"const root = document.getElementById(arguments[0]).shadowRoot; {body}", window, *args)

    def description(self, window, name):
        """The accessible description of a control, as Chromium computes it for screen readers."""
        found = self.driver.execute_cdp_cmd("Runtime.evaluate", {
            "expression": f"document.getElementById({window!r}).shadowRoot.getElementById({name!r})"})
        tree = self.driver.execute_cdp_cmd("Accessibility.getPartialAXTree", {
            "objectId": found["result"]["objectId"], "fetchRelatives": False})
        node = tree["nodes"][0]
        return node.get("description", {}).get("value", "")

    def assert_described(self, window, name, expected):
        """The accessible description once Chromium's accessibility tree has
        caught up with the page, which it does in a later frame: after a
        fault's dialog has made the window inert and closed, for one."""
        seen = []

        def caught_up(_):
            seen.append(self.description(window, name))
            return seen[-1] == expected
        try:
            WebDriverWait(self.driver, 10).until(caught_up)
        except TimeoutException:
            pass
        self.assertEqual(seen[-1], expected)

    def mark(self, window, field):
        """The field's mark as drawn: whether it shows, its sign, where it stands."""
        return self.script(window, """
            const field = root.getElementById(arguments[1]);
            const sign = field.sign;
            if (!sign || sign.hidden) return null;
            const f = field.getBoundingClientRect(), s = sign.getBoundingClientRect();
            return {sign: sign.textContent, title: field.title, inside: s.left >= f.left && s.right <= f.right + 0.5
                    && s.top >= f.top - 0.5 && s.bottom <= f.bottom + 0.5,
                    onTop: root.elementsFromPoint(s.left + s.width / 2, s.top + s.height / 2)[0] === sign
                           || getComputedStyle(sign).pointerEvents === 'none',
                    textClear: field.scrollWidth <= field.clientWidth
                               && parseFloat(getComputedStyle(field).paddingRight) >= s.width - 0.5};""", field)

    def press(self, window, button):
        self.control(window, button).click()

    def close_fault(self, window):
        self.window(window).shadow_root.find_element(By.ID, "fault-ok").click()

    def test_fields_read_in_part_are_marked(self):
        for row, window, button, field, text, note in READINGS:
            with self.subTest(row):
                self.type_into(window, field, text)
                self.press(window, button)
                if self.fault_dialog(window).is_displayed():
                    self.close_fault(window)
                mark = self.mark(window, field)
                if note is None:
                    self.assertIsNone(mark)
                    self.assertEqual(self.control(window, field).get_attribute("title"), "")
                    self.assert_described(window, field, "")
                    continue
                self.assertIsNotNone(mark)
                # Seen without colour: a sign inside the field, kept clear of its text.
                self.assertEqual(mark["sign"], "⚠")
                self.assertTrue(mark["inside"], mark)
                self.assertTrue(mark["textClear"], mark)
                self.assertEqual(mark["title"], note)
                self.assert_described(window, field, note)
                # Described by the note itself, not only by the tooltip.
                self.assertEqual(self.script(window, """
                    const by = root.getElementById(arguments[1]).getAttribute('aria-describedby');
                    return by && root.getElementById(by).textContent;""", field), note)

    def shown_note(self, window):
        """The note shown without hovering: its text and box, or None."""
        return self.script(window, """
            const n = root.getElementById('shown-note');
            if (!n || n.hidden) return null;
            const b = n.getBoundingClientRect();
            return {text: n.textContent, top: b.top, left: b.left, visible: b.width > 0 && b.height > 0};""")

    def test_the_first_field_read_in_part_shows_its_note_until_a_key(self):
        self.type_into("form2", "s", "1")
        self.type_into("form2", "s1", "1 000")
        self.type_into("form2", "s2", "2,5")
        self.press("form2", "Комманда1")
        shown = self.shown_note("form2")
        self.assertIsNotNone(shown)
        self.assertTrue(shown["visible"])
        first = self.control("form2", "s1")
        self.assertEqual(shown["text"], first.get_attribute("title"))
        field = self.script("form2", "return root.getElementById('s1').getBoundingClientRect().bottom;")
        self.assertAlmostEqual(shown["top"], field, delta=8)
        # Said once, with what the press changed.
        self.wait_until("document.getElementById('said').textContent.length > 0")
        said = self.driver.execute_script("return document.getElementById('said').textContent;")
        self.assertTrue(said.startswith(shown["text"]), said)
        self.assertIsNotNone(self.mark("form2", "s2"))
        # The note listens for keys once the press's own events have passed:
        # a timer queued after its own has run.
        self.driver.execute_async_script("setTimeout(arguments[0]);")
        first.send_keys(Keys.END)
        self.assertIsNone(self.shown_note("form2"))

        self.type_into("form2", "s1", "1000")
        self.type_into("form2", "s2", "2.5")
        self.press("form2", "Комманда1")
        self.assertIsNone(self.shown_note("form2"))

    def test_the_mark_goes_when_the_text_changes_or_reads_whole(self):
        self.type_into("form1", "s", "2,5")
        self.press("form1", "Комманда1")
        self.assertIsNotNone(self.mark("form1", "s"))
        self.control("form1", "s").send_keys(Keys.BACKSPACE)
        self.assertIsNone(self.mark("form1", "s"))
        self.assertEqual(self.control("form1", "s").get_attribute("title"), "")
        self.assert_described("form1", "s", "")

        self.type_into("form1", "s", "7x")
        self.press("form1", "Комманда1")
        self.assertIsNotNone(self.mark("form1", "s"))
        # Another frame's press leaves this mark alone.
        self.press("form1", "Комманда2")
        self.assertIsNotNone(self.mark("form1", "s"))
        # As if the text stayed and were read whole this time: no input event.
        self.script("form1", "root.getElementById('s').value = '7';")
        self.press("form1", "Комманда1")
        self.assertIsNone(self.mark("form1", "s"))

    def stale(self, window, label):
        return self.script(window, "return root.getElementById(arguments[1]).classList.contains('stale');", label)

    def test_results_left_over_look_left_over(self):
        self.type_into("form1", "s", "2")
        self.press("form1", "Комманда1")
        normal = self.colours("form1", "rez8")[0]
        self.type_into("form1", "s", "1e40")
        self.press("form1", "Комманда1")
        self.close_fault("form1")
        slant = "return getComputedStyle(root.getElementById(arguments[1])).fontStyle;"
        for n in range(2, 8):
            with self.subTest(label=f"rez{n}"):
                self.assertFalse(self.stale("form1", f"rez{n}"))
                self.assertEqual(self.colours("form1", f"rez{n}")[0], normal)
                self.assertEqual(self.script("form1", slant, f"rez{n}"), "normal")
        for n, kept in zip(range(8, 11), ("256", "512", "1024")):
            label = f"rez{n}"
            with self.subTest(label=label):
                self.assertTrue(self.stale("form1", label))
                # Its caption stays as it was; only its tone and its notes change.
                self.assertEqual(self.shown("form1", label), kept)
                self.assertEqual(self.control("form1", label).get_attribute("title"), f"{kept}\nне пересчитано")
                # Told apart by more than its tone, and still readable.
                self.assertEqual(self.script("form1", slant, label), "italic")
                text, back = self.colours("form1", label)
                self.assertNotEqual(text, normal)
                self.assertGreaterEqual(self.contrast(text, back), 4.5)
                self.assert_described("form1", label, f"{spoken_names()[('result', 'form1', label)]}, не пересчитано")
        # The next calculation that writes them makes them current again.
        self.type_into("form1", "s", "3")
        self.press("form1", "Комманда1")
        for n in range(8, 11):
            with self.subTest(label=f"rez{n}"):
                self.assertFalse(self.stale("form1", f"rez{n}"))
                self.assertEqual(self.colours("form1", f"rez{n}")[0], normal)
                self.assertNotIn("не пересчитано", self.control("form1", f"rez{n}").get_attribute("title"))
                self.assert_described("form1", f"rez{n}", spoken_names()[("result", "form1", f"rez{n}")])

    def test_a_field_out_of_range_leaves_all_its_results_over(self):
        self.type_into("form1", "st1", "1")
        self.type_into("form1", "st2", "2")
        self.press("form1", "Комманда2")
        self.type_into("form1", "st1", "1e400")
        self.press("form1", "Комманда2")
        self.close_fault("form1")
        self.assertEqual([self.stale("form1", f"r{n}") for n in range(1, 13)], [True] * 12)
        self.assertEqual(self.caption("form1", "r1"), "9")
        # The other frame's empty results are not left over: they were never written.
        self.assertFalse(self.stale("form1", "rez2"))

    def test_empty_results_are_not_marked_left_over(self):
        self.press("form2", "Комманда2")  # empty fields: 0 raised to -1 in Bn
        self.close_fault("form2")
        self.assertFalse(self.stale("form2", "rez4"))
        self.assertEqual(self.caption("form2", "rez3"), "0")
        self.assertEqual(self.control("form2", "rez4").get_attribute("title"), "")

    def test_focus_returns_to_the_pressed_button(self):
        for field, text in (("s4", "1"), ("s5", "2"), ("s6", "1")):
            self.type_into("form2", field, text)
        # Pressed without taking the focus, as a screen reader's action does.
        self.script("form2", "root.getElementById('s6').focus(); root.getElementById('Комманда2').click();")
        self.assertEqual(self.focused("form2"), "fault-ok")
        message = self.window("form2").shadow_root.find_element(By.ID, "fault-text").text
        self.assertIn("Деление на ноль: при q = 1", message)
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.assertFalse(self.fault_dialog("form2").is_displayed())
        self.assertEqual(self.focused("form2"), "Комманда2")

    def clipboard(self):
        return self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], () => arguments[0](null));")

    def test_all_results_of_a_frame_are_copied(self):
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.server.url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        for field, text in (("s", "1"), ("s1", "5"), ("s2", "2"), ("s4", "1"), ("s5", "3"), ("s6", "2")):
            self.type_into("form2", field, text)
        self.press("form2", "Комманда1")
        self.press("form2", "Комманда2")

        ActionChains(self.driver).context_click(self.control("form2", "rez1")).perform()
        item = self.window("form2").shadow_root.find_element(By.ID, "copy-all")
        self.assertEqual(item.accessible_name, "Копировать все результаты")
        self.assertEqual(item.get_attribute("aria-keyshortcuts"), "Control+Shift+C")
        item.click()
        self.assertEqual(self.clipboard(), "Sn = 25\nAn = 9\n")

        # The same from the keyboard, for the frame that has the focus.
        self.control("form2", "s5").click()
        ActionChains(self.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys("c") \
            .key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform()
        self.assertEqual(self.clipboard(), "Sn = 7\nBn = 4\n")
        # The keys typed nothing into the field.
        self.assertEqual(self.control("form2", "s5").get_attribute("value"), "3")

        # In the menu, the arrow keys go between its items.
        ActionChains(self.driver).context_click(self.control("form2", "rez3")).perform()
        self.assertEqual(self.focused("form2"), "copy")
        ActionChains(self.driver).send_keys(Keys.ARROW_DOWN).perform()
        self.assertEqual(self.focused("form2"), "copy-all")
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()

    def test_the_contact_note_can_be_selected(self):
        def selected_after_double_click(name):
            self.driver.execute_script("getSelection().removeAllRanges();")
            ActionChains(self.driver).double_click(self.control("Форма3", name)).perform()
            return self.driver.execute_script("return getSelection().toString();")

        caption = next(c["caption"] for c in self.model("Форма3")["controls"] if c["name"] == "Метка3")
        word = selected_after_double_click("Метка3").strip()
        self.assertNotEqual(word, "")
        self.assertIn(word, caption)
        # Other captions stay as the desktop windows have them.
        self.assertEqual(selected_after_double_click("Метка1"), "")
        # By mouse only: it stays out of the tab order.
        self.assertNotIn("Метка3", self.model("Форма3")["focus"])
        self.assertEqual(self.control("Форма3", "Метка3").get_attribute("tabindex"), None)
        # The fields still take a selection.
        self.type_into("form1", "s", "12345")
        self.script("form1", "root.getElementById('s').select();")
        self.assertEqual(self.script("form1", "const s = root.getElementById('s');"
                                              "return s.value.slice(s.selectionStart, s.selectionEnd);"), "12345")


if __name__ == "__main__":
    unittest.main()
