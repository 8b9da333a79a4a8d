"""What assistive technology gets from the page, read from Chromium's
accessibility tree: one polite announcement after «Решить» (the results, or
the fault's message), formula captions said in words, a heading; axe-core
finds nothing in any state in either colour scheme; and the page works under
a strict Content-Security-Policy with Trusted Types."""
import os
import shutil
import tempfile
import unittest

from browser import PAGE, PageTest, Server, spoken_names

AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "axe-core", "axe.min.js")
POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; require-trusted-types-for 'script'"
POWERS = [f"rez{n}" for n in range(2, 11)]


class Tree:
    """Chromium's accessibility tree of the page, as a screen reader gets it."""

    def __init__(self, driver):
        self.driver = driver
        self.nodes = {n["nodeId"]: n for n in driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]}

    def node_of(self, expression):
        found = self.driver.execute_cdp_cmd("Runtime.evaluate", {"expression": expression})
        backend = self.driver.execute_cdp_cmd("DOM.describeNode", {"objectId": found["result"]["objectId"]})
        wanted = backend["node"]["backendNodeId"]
        return next(n for n in self.nodes.values() if n.get("backendDOMNodeId") == wanted)

    def text(self, node):
        """The words a node holds, as its text leaves say them, blanks made single."""
        words = []

        def walk(n):
            if n.get("role", {}).get("value") == "StaticText" and not n.get("ignored"):
                words.append(n.get("name", {}).get("value", ""))
                return
            for child in n.get("childIds", []):
                if child in self.nodes:
                    walk(self.nodes[child])
        walk(node)
        return " ".join(" ".join(words).split())

    @staticmethod
    def property(node, name):
        for p in node.get("properties", []):
            if p["name"] == name:
                return p["value"].get("value")
        return None


class AnnouncementTest(PageTest):
    def setUp(self):
        super().setUp()
        self.open_window("form1")
        self.open_window("form2")
        self.driver.execute_cdp_cmd("Accessibility.enable", {})
        self.driver.execute_cdp_cmd("DOM.getDocument", {})

    def announced(self, expected):
        """What the live region says, once it says `expected` (or what it says after waiting)."""
        said = ""
        for _ in range(50):
            tree = Tree(self.driver)
            region = tree.node_of("document.getElementById('said')")
            self.assertEqual(Tree.property(region, "live"), "polite")
            said = tree.text(region)
            if said == expected:
                break
            self.driver.execute_script("return new Promise((r) => setTimeout(r, 20));")
        return said

    def test_the_results_are_said_once_after_a_press(self):
        self.type_into("form1", "s", "1.5")
        self.control("form1", "Комманда1").click()
        # Each result by its name as a screen reader has it, and its whole text.
        expected = " ".join(f"{self.control('form1', label).get_attribute('aria-description')}: "
                            f"{self.caption('form1', label)}" for label in POWERS)
        self.assertIn(f"{spoken_names()[('result', 'form1', 'rez3')]}: 3,375", expected)
        self.assertEqual(self.announced(expected), expected)
        # The labels themselves stay silent: the region says it once.
        for label in POWERS:
            self.assertEqual(self.control("form1", label).get_attribute("aria-live"), "off")

    def test_a_fault_is_said_by_its_message(self):
        for value in ("1", "2"):  # the same message twice is said twice
            with self.subTest(press=value):
                self.type_into("form2", "s4", "1")
                self.type_into("form2", "s5", "1")
                self.type_into("form2", "s6", "1")
                self.control("form2", "Комманда2").click()
                message = " ".join(self.window("form2").shadow_root.find_element(
                    "css selector", "#fault-text").get_attribute("textContent").split())
                self.assertEqual(self.announced(message), message)
                self.driver.execute_script(
                    "document.getElementById('form2').shadowRoot.querySelector('dialog').close();")
                self.driver.execute_script("document.getElementById('said').textContent = '';")

    def test_formula_captions_are_said_in_words_and_shown_as_written(self):
        spoken = spoken_names()
        for label, caption in (("yp1", "(a+b)^2"), ("Метка6", " a^2+b^2"), ("x3", " x3"), ("x10", "x10")):
            said = spoken[("caption", "form1", label)]
            with self.subTest(label=label):
                tree = Tree(self.driver)
                node = tree.node_of(f"document.getElementById('form1').shadowRoot.getElementById('{label}')")
                self.assertEqual(tree.text(node), said)
                seen = self.driver.execute_script(
                    "const e = document.getElementById('form1').shadowRoot.getElementById(arguments[0]);"
                    "return e.querySelector('[aria-hidden=true]').textContent;", label)
                self.assertEqual(seen, caption)
        # A caption that is no formula stays as it is.
        tree = Tree(self.driver)
        self.assertEqual(tree.text(tree.node_of(
            "document.getElementById('form2').shadowRoot.getElementById('Метка4')")), "Sn")

    def test_reading_order_follows_the_tab_order(self):
        for window in ("Форма3", "form1", "form2"):
            with self.subTest(window=window):
                tree = Tree(self.driver)
                order = []

                def walk(n):
                    if n.get("role", {}).get("value") in ("button", "textbox") and not n.get("ignored"):
                        order.append(n)
                    for child in n.get("childIds", []):
                        if child in tree.nodes:
                            walk(tree.nodes[child])
                walk(tree.node_of(f"document.getElementById('{window}')"))
                ids = [self.driver.execute_cdp_cmd("DOM.describeNode", {"backendNodeId": n["backendDOMNodeId"]})
                       ["node"]["attributes"] for n in order]
                names = [a[a.index("id") + 1] for a in ids if "id" in a]
                chain = self.model(window)["focus"]
                self.assertEqual([n for n in names if n in chain], chain)

    def test_the_page_has_one_heading_of_the_first_level(self):
        headings = [n for n in Tree(self.driver).nodes.values()
                    if n.get("role", {}).get("value") == "heading" and Tree.property(n, "level") == 1]
        self.assertEqual(len(headings), 1)
        self.assertEqual(self.driver.execute_script("return document.querySelector('h1').textContent;"),
                         self.driver.title)


class AxeTest(PageTest):
    """axe-core in each state a pupil meets, light."""
    scheme = "light"

    def setUp(self):
        super().setUp()
        with open(AXE, encoding="utf-8") as f:
            self.axe = f.read()

    def violations(self):
        self.driver.execute_script(self.axe)
        found = self.driver.execute_async_script("""
            const done = arguments[0];
            axe.run(document, {resultTypes: ['violations']}).then(
                (r) => done(r.violations.map((v) => [v.id, v.nodes.map((n) => n.target.join(' ')).join(', ')])),
                (e) => done([['axe failed', String(e)]]));""")
        return found

    def press(self, window, button, fields):
        for field, text in fields.items():
            self.type_into(window, field, text)
        self.control(window, button).click()

    def close_message(self, window):
        self.driver.execute_script(
            "document.getElementById(arguments[0]).shadowRoot.querySelector('dialog').close();", window)

    def test_the_start_window(self):
        self.assertEqual(self.violations(), [])

    def test_both_windows_with_results(self):
        self.open_window("form1")
        self.open_window("form2")
        self.press("form1", "Комманда1", {"s": "1.5"})
        self.press("form1", "Комманда2", {"st1": "3", "st2": "2"})
        self.press("form2", "Комманда1", {"s": "1", "s1": "10", "s2": "0.5"})
        self.press("form2", "Комманда2", {"s4": "3", "s5": "5", "s6": "2"})
        self.assertEqual(self.violations(), [])

    def test_a_fault_message(self):
        self.open_window("form2")
        self.press("form2", "Комманда2", {"s4": "3", "s5": "5", "s6": "1"})
        self.assertEqual(self.violations(), [])

    def test_results_left_over(self):
        self.open_window("form1")
        self.press("form1", "Комманда1", {"s": "2"})
        self.press("form1", "Комманда1", {"s": "1e40"})
        self.close_message("form1")
        self.assertEqual(self.violations(), [])

    def test_a_field_read_in_part(self):
        self.open_window("form1")
        self.press("form1", "Комманда2", {"st1": "2,5", "st2": "3"})
        self.assertEqual(self.violations(), [])

    def test_a_start_that_failed(self):
        site = tempfile.mkdtemp(prefix="kvamel-site-")
        self.addCleanup(shutil.rmtree, site, True)
        shutil.copytree(PAGE, site, dirs_exist_ok=True)
        for name in ("kvamel.wasm", "sw.js"):
            os.remove(os.path.join(site, name))
        server = Server(site)
        self.addCleanup(server.stop)
        self.driver.get(server.url)
        self.wait_until("document.getElementById('failure') !== null")
        self.assertEqual(self.violations(), [])
        self.driver.get_log("browser")  # the missing file's 404 is no fault of the page


class AxeDarkTest(AxeTest):
    scheme = "dark"


class AxePhoneTest(AxeTest):
    """The same states on a phone, one window at a time: each is brought up
    as the way back and the start window's buttons would."""

    def setUp(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": 360, "height": 740, "deviceScaleFactor": 3, "mobile": True})
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        super().setUp()

    def open_window(self, name):
        self.driver.execute_script("Module.page.raise('Форма3');")
        super().open_window(name)

    def press(self, window, button, fields):
        self.driver.execute_script("Module.page.raise(arguments[0]);", window)
        super().press(window, button, fields)


class StrictPolicyTest(PageTest):
    """Served with a policy that allows only the page's own files and no
    string-to-markup assignments: a refused one would be logged as an error."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.server.stop()
        cls.server = Server(headers={"Content-Security-Policy": POLICY})

    def test_the_page_loads_and_calculates(self):
        self.open_window("form1")
        self.type_into("form1", "s", "2")
        self.control("form1", "Комманда1").click()
        self.assertEqual(self.caption("form1", "rez10"), "1024")
        self.open_window("form2")
        self.type_into("form2", "s6", "1")
        self.control("form2", "Комманда2").click()
        self.assertTrue(self.fault_dialog("form2").is_displayed())
        self.driver.execute_script(
            "document.getElementById('form2').shadowRoot.querySelector('#fault-ok').click();")
        # The message's close event, which gives the focus back, comes as a
        # task of its own: a menu opened before it would lose the focus.
        self.wait_until("document.getElementById('form2').shadowRoot.activeElement?.id === 'Комманда2'")
        self.driver.execute_script("""
            document.getElementById('form1').shadowRoot.getElementById('rez10')
                .dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, clientX: 300, clientY: 200}));""")
        self.assertEqual(self.driver.execute_script(
            "return document.getElementById('form1').shadowRoot.getElementById('copy-menu').hidden;"), False)
        # Its service worker too, whose address is a Trusted Types one.
        self.assertTrue(self.driver.execute_async_script(
            "navigator.serviceWorker.ready.then(() => arguments[0](true)); setTimeout(() => arguments[0](false), 5000);"))


if __name__ == "__main__":
    unittest.main()
