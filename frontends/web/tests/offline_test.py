"""Once loaded, the page opens and calculates with the network cut: its
service worker keeps every file, and the manifest names the icon."""
import json
import os
import unittest
import urllib.request

from browser import PAGE, PageTest


class OfflineTest(PageTest):
    def test_the_page_reloads_and_calculates_without_its_server(self):
        self.driver.execute_async_script(
            "navigator.serviceWorker.ready.then(() => arguments[0]());")
        self.wait_until("navigator.serviceWorker.controller !== null || (location.reload(), false)", timeout=15)
        self.server.stop()
        with self.assertRaises(OSError):
            urllib.request.urlopen(self.server.url, timeout=2)
        self.open_page()
        self.open_window("form1")
        self.type_into("form1", "s", "2")
        self.control("form1", "Комманда1").click()
        self.assertEqual(self.caption("form1", "rez10"), "1024")

    def test_the_manifest_names_the_icon(self):
        with open(os.path.join(PAGE, "manifest.webmanifest"), encoding="utf-8") as f:
            manifest = json.load(f)
        self.assertEqual(manifest["name"], "Квамель")
        for icon in manifest["icons"]:
            self.assertTrue(os.path.isfile(os.path.join(PAGE, icon["src"])), icon["src"])
        linked = self.driver.execute_script(
            "return document.querySelector('link[rel=manifest]').href")
        self.assertTrue(linked.endswith("manifest.webmanifest"))

    def tearDown(self):
        pass  # the server is gone; the browser's log has the failed fetches of the first page


if __name__ == "__main__":
    unittest.main()
