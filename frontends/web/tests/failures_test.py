"""A page that cannot start says so in the page, never as a blank one: a
missing, cut, corrupt or wrongly typed kvamel.wasm, the page opened as a
file, a browser without WebAssembly or without what the page uses of it
and of the document. The message
names the fact a teacher needs, and «Повторить» starts the page once the
server is put right. A first visit that starts fetches each of its files once."""
import os
import shutil
import tempfile
import unittest

from browser import PAGE, Server, browser, close
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.support.ui import WebDriverWait

READY = "performance.getEntriesByName('kvamel-ready').length > 0"


class FailureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = browser()

    @classmethod
    def tearDownClass(cls):
        close(cls.driver)

    def setUp(self):
        self.site = tempfile.mkdtemp(prefix="kvamel-site-")
        self.addCleanup(shutil.rmtree, self.site, True)
        shutil.copytree(PAGE, self.site, dirs_exist_ok=True)
        # No worker: each test sees what a first visit sees.
        os.remove(os.path.join(self.site, "sw.js"))
        self.wasm = os.path.join(self.site, "kvamel.wasm")
        with open(self.wasm, "rb") as f:
            self.whole = f.read()
        self.server = Server(self.site)
        self.addCleanup(self.server.stop)
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.clearBrowserCache", {})

    def wait_until(self, condition, timeout=10):
        try:
            WebDriverWait(self.driver, timeout).until(lambda d: d.execute_script(f"return {condition}"))
        except TimeoutException:
            self.fail(f"timed out waiting for {condition}")

    def failure(self, url=None):
        """The message the page shows, once it shows one; the start window must not be there."""
        self.driver.get(url or self.server.url)
        self.wait_until("document.getElementById('failure') !== null")
        shown = self.driver.execute_script("""
            const f = document.getElementById('failure');
            const r = f.getBoundingClientRect();
            return {role: f.getAttribute('role'), text: f.querySelector('p').textContent,
                    visible: r.width > 0 && r.height > 0,
                    retry: document.activeElement && document.activeElement.id,
                    windows: document.querySelectorAll('.window').length};""")
        self.assertEqual(shown["role"], "alert")
        self.assertTrue(shown["visible"])
        self.assertEqual(shown["retry"], "retry", "the focus is on «Повторить»")
        self.assertEqual(shown["windows"], 0)
        return shown["text"]

    def retry_starts(self):
        self.driver.execute_script("document.getElementById('retry').click();")
        self.wait_until(READY)
        self.assertIsNone(self.driver.execute_script("return document.getElementById('failure');"))

    def write_wasm(self, data):
        with open(self.wasm, "wb") as f:
            f.write(data)

    def test_a_first_visit_fetches_the_program_once(self):
        self.driver.get(self.server.url)
        self.wait_until(READY)
        fetched = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname);")
        for name in ("/start.js", "/kvamel.js", "/kvamel.wasm"):
            self.assertEqual(fetched.count(name), 1, f"{name} in {fetched}")

    def test_a_missing_wasm(self):
        os.remove(self.wasm)
        self.assertIn("404", self.failure())
        self.write_wasm(self.whole)
        self.retry_starts()

    def test_a_cut_wasm(self):
        self.write_wasm(self.whole[:len(self.whole) * 2 // 3])
        cut = self.failure()
        self.assertIn("kvamel.wasm", cut)
        self.write_wasm(self.whole)
        self.retry_starts()

    def test_a_corrupt_wasm(self):
        broken = bytearray(self.whole)
        broken[len(broken) // 2:len(broken) // 2 + 64] = b"\xff" * 64
        self.write_wasm(bytes(broken))
        corrupt = self.failure()
        self.assertIn("kvamel.wasm", corrupt)
        self.write_wasm(self.whole)
        self.retry_starts()

    def test_a_wasm_of_the_wrong_type(self):
        for wrong in ("application/octet-stream", "application/wasm; charset=utf-8"):
            with self.subTest(type=wrong):
                self.driver.execute_cdp_cmd("Network.clearBrowserCache", {})
                self.server.types[".wasm"] = wrong
                self.assertIn(f"«{wrong}»", self.failure())
                self.server.types[".wasm"] = "application/wasm"
                self.retry_starts()

    def test_the_page_opened_as_a_file(self):
        self.assertIn("file://", self.failure("file://" + os.path.join(self.site, "index.html")))

    def in_an_old_browser(self, script):
        added = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        self.addCleanup(self.driver.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": added["identifier"]})
        return self.failure()

    def test_a_browser_without_webassembly(self):
        text = self.in_an_old_browser("delete globalThis.WebAssembly;")
        self.assertIn("WebAssembly", text)

    def test_a_browser_whose_webassembly_lacks_what_the_page_uses(self):
        # As such a browser behaves: a module using it neither validates nor compiles.
        text = self.in_an_old_browser("""
            WebAssembly.validate = (bytes) => {
                if (bytes.byteLength > 1000) window.wholeWasmChecked = true;
                return false;
            };
            WebAssembly.compile = WebAssembly.compileStreaming = WebAssembly.instantiateStreaming =
                () => Promise.reject(new WebAssembly.CompileError('invalid opcode 0x6'));""")
        self.assertIn("WebAssembly", text)
        # A start that fails later as well is looked into, and still makes one message.
        self.driver.execute_script("""
            const later = document.createElement('script');
            later.textContent = "Promise.reject(new Error('a later start'));";
            document.head.append(later);""")
        self.wait_until("window.wholeWasmChecked === true")
        self.assertEqual(self.driver.execute_script("return document.querySelectorAll('#failure').length;"), 1)
        self.assertEqual(self.driver.execute_script("return document.querySelector('#failure p').textContent;"), text)
        self.assertNotEqual(text, self.in_an_old_browser("delete globalThis.WebAssembly;"))

    def test_a_browser_without_what_the_page_draws_with(self):
        # Each one alone: popovers, style sheets made by script, mixed colours.
        for script in ("delete HTMLElement.prototype.showPopover;",
                       "delete ShadowRoot.prototype.adoptedStyleSheets;",
                       "const supports = CSS.supports; CSS.supports = (p, v) => "
                       "!String(v).startsWith('color-mix') && supports.call(CSS, p, v);"):
            with self.subTest(script=script):
                text = self.in_an_old_browser(script)
                self.assertIn("Chrome 114, Firefox 125, Safari 17", text)
                self.assertNotIn("WebAssembly", text)


if __name__ == "__main__":
    unittest.main()
