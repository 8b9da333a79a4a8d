"""What the page's tests share: the page served on 127.0.0.1, a fresh
headless Chromium in a given language and colour scheme, and the model's own
description of each window, as the page's WebAssembly handed it over
(bridge_watch.js sees it go by)."""
import functools
import http.server
import os
import re
import shutil
import subprocess
import tempfile
import threading
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

PAGE = os.environ.get("KVAMEL_PAGE", os.path.join(os.path.dirname(__file__), "..", "..", "..", "build", "web", "page"))
WINDOWS = ("Форма3", "form1", "form2")
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "bridge_watch.js"), encoding="utf-8") as f:
    BRIDGE_WATCH = f.read()


def spoken_names():
    """What the model says screen readers hear, as the native tool prints it:
    {(kind, window, control): words}, kind "caption" or "result"."""
    layouts = os.environ.get("KVAMEL_LAYOUTS") or os.path.join(
        os.path.dirname(__file__), "..", "..", "..", "build", "web-native", "tools", "kvamel-layouts")
    tool = os.path.join(os.path.dirname(layouts), "kvamel-spoken")
    names = {}
    for line in subprocess.run([tool], check=True, capture_output=True, text=True).stdout.splitlines():
        kind, window, control, said = line.split("\t")
        names[(kind, window, control)] = said
    return names


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}
    headers_to_send = {}

    def end_headers(self):
        for name, value in self.headers_to_send.items():
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, *args):
        pass


class Server:
    """The page on a free port of 127.0.0.1, until stopped: from PAGE or
    another directory, with more headers, and with other types by extension."""

    def __init__(self, directory=PAGE, headers=None, types=None):
        self.types = dict(QuietHandler.extensions_map, **(types or {}))
        handler_class = type("Handler", (QuietHandler,), {"extensions_map": self.types,
                                                           "headers_to_send": headers or {}})
        handler = functools.partial(handler_class, directory=os.path.abspath(directory))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.thread:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.thread = None


def browser(language="ru-RU", scheme="light", width=1200, height=900, prefs=None, watch=True):
    """A fresh headless Chromium; with watch, every page it opens has
    bridge_watch.js before its own scripts (a benchmark goes without)."""
    profile = tempfile.mkdtemp(prefix="kvamel-chromium-")
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--no-first-run", f"--user-data-dir={profile}", f"--window-size={width},{height}",
                 f"--accept-lang={language}", f"--lang={language}"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    if prefs:
        options.add_experimental_option("prefs", prefs)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.profile = profile
    # Headless Chromium keeps Intl at en-US whatever the flags say.
    driver.execute_cdp_cmd("Emulation.setLocaleOverride", {"locale": language})
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                           {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
    if watch:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": BRIDGE_WATCH})
    return driver


def close(driver):
    driver.quit()
    shutil.rmtree(driver.profile, ignore_errors=True)


class PageTest(unittest.TestCase):
    """One browser and one server for a test class; a fresh page per test."""
    language = "ru-RU"
    scheme = "light"
    prefs = None

    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.driver = browser(cls.language, cls.scheme, prefs=cls.prefs)

    @classmethod
    def tearDownClass(cls):
        close(cls.driver)
        cls.server.stop()

    def setUp(self):
        self.open_page()

    def tearDown(self):
        errors = [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [], "the page reported errors")

    def open_page(self):
        self.driver.get(self.server.url)
        self.wait_until("performance.getEntriesByName('kvamel-ready').length > 0")

    def wait_until(self, condition, timeout=10):
        try:
            WebDriverWait(self.driver, timeout).until(lambda d: d.execute_script(f"return {condition}"))
        except TimeoutException:
            self.fail(f"timed out waiting for {condition}")

    # Windows and their controls, by the layouts' names.
    def window(self, name):
        return self.driver.find_element(By.ID, name)

    def control(self, window, name):
        return self.window(window).shadow_root.find_element(By.CSS_SELECTOR, f"#{name}")

    def open_window(self, name):
        button = {"form1": "Комманда1", "form2": "Комманда2"}[name]
        self.control("Форма3", button).click()
        self.wait_until(f"document.getElementById('{name}') && !document.getElementById('{name}').hidden")

    def model(self, window):
        """The model's description of an open window, as the page was handed it to draw."""
        return self.driver.execute_script("return bridgeSeen.windows[arguments[0]];", window)

    def shortcuts(self):
        """The shortcuts of a frame's results, as the model handed them to the page:
        {"copyAll": ..., "working": ...}, each {control, shift, code}."""
        return self.driver.execute_script("return bridgeSeen.shortcuts;")

    def menu_handed_over(self):
        """The items of the last result menu the page asked for, as the model
        handed them over: [{command, text, shortcut, enabled}]."""
        return self.driver.execute_script("return bridgeSeen.menu;")

    def focused(self, window):
        return self.driver.execute_script(
            "const a = document.getElementById(arguments[0]).shadowRoot.activeElement; return a && a.id;", window)

    def type_into(self, window, field, text):
        element = self.control(window, field)
        element.clear()
        element.send_keys(text)

    def caption(self, window, label):
        """The whole text of a result label, as written by the last calculation:
        its tooltip's first line (a second says it is left over)."""
        return self.control(window, label).get_attribute("title").split("\n")[0]

    def shown(self, window, label):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).shadowRoot.getElementById(arguments[1]).textContent;",
            window, label)

    def fault_dialog(self, window):
        return self.window(window).shadow_root.find_element(By.CSS_SELECTOR, "dialog")

    def colours(self, window, name):
        """Text and background of a control, as sRGB triples, from the computed style."""
        values = self.driver.execute_script("""
            const root = document.getElementById(arguments[0]).shadowRoot;
            const element = arguments[1] ? root.getElementById(arguments[1]) : root.querySelector('.client');
            let back = element;
            let style = getComputedStyle(back);
            while (style.backgroundColor === 'rgba(0, 0, 0, 0)' && back.parentElement) {
                back = back.parentElement;
                style = getComputedStyle(back);
            }
            return [getComputedStyle(element).color, style.backgroundColor];""", window, name)
        return [parse_colour(v) for v in values]

    @staticmethod
    def contrast(a, b):
        """WCAG 2's contrast ratio of two sRGB colours."""
        def luminance(colour):
            def linear(channel):
                c = channel / 255
                return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
            r, g, b = (linear(c) for c in colour)
            return 0.2126 * r + 0.7152 * g + 0.0722 * b
        lighter, darker = sorted((luminance(a), luminance(b)), reverse=True)
        return (lighter + 0.05) / (darker + 0.05)


def parse_colour(text):
    """rgb(r, g, b), rgba(...) or color(srgb r g b) as a triple of 0..255."""
    match = re.match(r"rgba?\(([\d.]+),\s*([\d.]+),\s*([\d.]+)", text)
    if match:
        return tuple(round(float(v)) for v in match.groups())
    match = re.match(r"color\(srgb ([\d.e-]+) ([\d.e-]+) ([\d.e-]+)", text)
    if match:
        return tuple(round(255 * float(v)) for v in match.groups())
    raise ValueError(f"unknown colour {text}")
