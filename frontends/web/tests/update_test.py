"""A second build deployed over the first reaches a page that its service
worker keeps: by the second load after the deploy, whether the server sends
only old Last-Modified dates (which the HTTP cache trusts, and answers 304
to) or no-cache; the page says when the new version is ready; the first
version's cache goes. A build whose wasm was cut short on upload is refused
and the first version keeps working until the whole file is there."""
import os
import shutil
import subprocess
import tempfile
import unittest

from browser import PAGE, Server, browser, close
from selenium.webdriver.support.ui import WebDriverWait

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..")
ICONS = os.path.join(HERE, "..", "..", "..", "packaging", "icons", "hicolor")
TERSER = "/usr/share/nodejs/terser/bin/terser"
OLD = 1577836800  # 2020-01-01: the HTTP cache counts such files fresh for months
DAY = 86400


def second_build(target):
    """The page as a later build lays it out: its index.html says so."""
    source = os.path.join(target, "source")
    page = os.path.join(target, "page")
    os.makedirs(source)
    os.makedirs(page)
    for name in ("index.html", "start.js", "kvamel.css", "manifest.webmanifest", "sw.js.in"):
        shutil.copy(os.path.join(SOURCE, name), source)
    with open(os.path.join(source, "index.html"), encoding="utf-8") as f:
        html = f.read()
    with open(os.path.join(source, "index.html"), "w", encoding="utf-8") as f:
        f.write(html.replace("<head>", '<head>\n<meta name="kvamel-build" content="2">'))
    for name in ("kvamel.js", "kvamel.wasm"):
        shutil.copy(os.path.join(PAGE, name), page)
    subprocess.run([os.environ.get("KVAMEL_CMAKE", "cmake"), f"-DSOURCE={source}", f"-DICONS={ICONS}",
                    f"-DPAGE={page}", f"-DTERSER={TERSER}", "-P", os.path.join(SOURCE, "publish.cmake")], check=True)
    return page


def deploy(page, site, date=OLD, leave_out=()):
    """Copies a build's files over the site's, each copied file dated `date`,
    as an upload that keeps the build's dates leaves them."""
    for folder, _, names in os.walk(page):
        for name in names:
            relative = os.path.relpath(os.path.join(folder, name), page)
            if relative in leave_out:
                continue
            os.makedirs(os.path.dirname(os.path.join(site, relative)), exist_ok=True)
            shutil.copy(os.path.join(folder, name), os.path.join(site, relative))
            os.utime(os.path.join(site, relative), (date, date))


class UpdateTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="kvamel-update-")
        cls.second = second_build(os.path.join(cls.work, "second"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        self.site = tempfile.mkdtemp(prefix="site-", dir=self.work)
        deploy(PAGE, self.site)
        self.driver = browser()

    def tearDown(self):
        close(self.driver)

    def serve(self, headers=None):
        server = Server(self.site, headers=headers)
        self.addCleanup(server.stop)
        return server

    def wait_until(self, condition, timeout=20):
        WebDriverWait(self.driver, timeout).until(lambda d: d.execute_script(f"return {condition}"))

    def load(self, url=None):
        if url:
            self.driver.get(url)
        else:
            self.driver.refresh()
        self.wait_until("performance.getEntriesByName('kvamel-ready').length > 0")

    def build(self):
        return self.driver.execute_script(
            "const m = document.querySelector('meta[name=kvamel-build]'); return m ? m.content : '1';")

    def caches(self):
        return self.driver.execute_async_script("caches.keys().then(arguments[0]);")

    def kept_by_its_worker(self, url):
        self.load(url)
        self.driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]());")
        self.wait_until("navigator.serviceWorker.controller !== null || (location.reload(), false)")
        self.wait_until("performance.getEntriesByName('kvamel-ready').length > 0")
        return self.caches()

    def calculates(self):
        root = "document.getElementById('form1').shadowRoot"
        return self.driver.execute_script(f"""
            document.getElementById('Форма3').shadowRoot.getElementById('Комманда1').click();
            {root}.getElementById('s').value = '2';
            {root}.getElementById('Комманда1').click();
            return {root}.getElementById('rez10').title;""")

    def check_update(self, headers):
        server = self.serve(headers)
        first = self.kept_by_its_worker(server.url)
        self.assertEqual(len(first), 1)
        self.assertEqual(self.build(), "1")
        # The pupil has typed something when the new version comes.
        self.driver.execute_script("""
            document.getElementById('Форма3').shadowRoot.getElementById('Комманда1').click();
            document.getElementById('form1').shadowRoot.getElementById('s').value = '7';""")
        deploy(self.second, self.site, OLD + DAY)
        self.load()  # the first load after the deploy: the first version, its worker updating
        self.wait_until("document.getElementById('update') !== null")
        self.assertEqual(self.build(), "1")
        # The new worker deletes the old cache as it activates, just after it takes the page.
        WebDriverWait(self.driver, 10).until(lambda d: len(self.caches()) == 1, "the first version's cache stays")
        second = self.caches()
        self.assertNotEqual(second, first, "the cache is named after the build")
        self.load()  # the second
        self.assertEqual(self.build(), "2")
        self.assertEqual(self.calculates(), "1024")

    def test_a_new_version_arrives_from_a_server_that_sends_only_old_dates(self):
        self.check_update({})

    def test_a_new_version_arrives_from_a_server_that_sends_no_cache(self):
        self.check_update({"Cache-Control": "no-cache"})

    def test_the_notice_keeps_what_was_typed_until_the_pupil_chooses(self):
        server = self.serve()
        self.kept_by_its_worker(server.url)
        self.driver.execute_script(
            "document.getElementById('Форма3').shadowRoot.getElementById('Комманда1').click();")
        field = "document.getElementById('form1').shadowRoot.getElementById('s')"
        self.driver.execute_script(f"{field}.value = '7';")
        deploy(self.second, self.site, OLD + DAY)
        # The running page's worker finds the new version without a reload.
        self.driver.execute_async_script(
            "navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => arguments[0]());")
        self.wait_until("document.getElementById('update') !== null")
        self.assertEqual(self.driver.execute_script(f"return {field}.value;"), "7")
        self.assertEqual(self.driver.execute_script(
            "return document.getElementById('update').getAttribute('role');"), "status")
        self.driver.execute_script("document.getElementById('update-now').click();")
        self.wait_until("document.querySelector('meta[name=kvamel-build]') !== null")
        self.wait_until("performance.getEntriesByName('kvamel-ready').length > 0")

    def install_attempt(self):
        """The state a new worker ends in after an update check: "redundant"
        when its install failed, "activated" when it took over, "" when the
        server's worker is the one already in use."""
        return self.driver.execute_async_script("""
            const done = arguments[0];
            navigator.serviceWorker.getRegistration().then((r) => r.update().then(() => {
                const w = r.installing || r.waiting;
                if (!w) return done(r.active && r.active.state === 'activated' && !r.installing ? '' : '?');
                const look = () => ['redundant', 'activated'].includes(w.state) ? done(w.state) : 0;
                w.addEventListener('statechange', look);
                look();
            }), (e) => done('failed: ' + e));""")

    def test_a_cut_wasm_is_refused_and_the_first_version_works_until_the_whole_one_comes(self):
        server = self.serve()
        first = self.kept_by_its_worker(server.url)
        deploy(self.second, self.site, OLD + DAY, leave_out=("kvamel.wasm",))
        with open(os.path.join(self.second, "kvamel.wasm"), "rb") as f:
            whole = f.read()
        with open(os.path.join(self.site, "kvamel.wasm"), "wb") as f:
            f.write(whole[:len(whole) // 2])
        os.utime(os.path.join(self.site, "kvamel.wasm"), (OLD + DAY, OLD + DAY))
        for _ in range(2):
            self.load()
            self.assertEqual(self.install_attempt(), "redundant")
            self.assertEqual(self.caches(), first)
            self.assertEqual(self.build(), "1")
            self.assertEqual(self.calculates(), "1024")
        deploy(self.second, self.site, OLD + 2 * DAY)
        self.load()
        self.assertIn(self.install_attempt(), ("activated", ""))
        self.wait_until("document.getElementById('update') !== null")
        self.load()
        self.assertEqual(self.build(), "2")
        self.assertEqual(self.calculates(), "1024")


if __name__ == "__main__":
    unittest.main()
