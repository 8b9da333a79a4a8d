"""Every control of the three windows stands where the model puts it, with
the model's caption, kind, prompt and result name."""
import os
import subprocess
import unittest

from browser import WINDOWS, PageTest, spoken_names

TAGS = {"frame": "div", "button": "button", "field": "input", "result": "output", "caption": ("div", "label"),
        "badge": "div"}


def native_layouts():
    """The model's windows and boxes as the native layouts tool prints them:
    {window: ((width, height), {control: [left, top, width, height]})}, each
    box within its window's client area."""
    tool = os.environ.get("KVAMEL_LAYOUTS") or os.path.join(
        os.path.dirname(__file__), "..", "..", "..", "build", "web-native", "tools", "kvamel-layouts")
    windows = {}
    for line in subprocess.run([tool], check=True, capture_output=True, text=True).stdout.splitlines():
        kind, window, *rest = line.split()
        if kind == "window":
            windows[window] = ((int(rest[0]), int(rest[1])), {})
        else:
            windows[window][1][rest[0]] = [int(v) for v in rest[1:]]
    return windows


class LayoutTest(PageTest):
    def setUp(self):
        super().setUp()
        self.open_window("form1")
        self.open_window("form2")

    def test_every_control_has_the_models_box_caption_and_kind(self):
        for window in WINDOWS:
            model = self.model(window)
            boxes = self.driver.execute_script("""
                const root = document.getElementById(arguments[0]).shadowRoot;
                const client = root.querySelector('.client').getBoundingClientRect();
                const found = {};
                for (const c of arguments[1]) {
                    const e = root.getElementById(c.name);
                    if (!e) continue;
                    const r = e.getBoundingClientRect();
                    // What the eye gets: a formula's words are for screen readers only.
                    const seen = e.querySelector('[aria-hidden=true]') || e;
                    const caption = c.kind === 'frame' ? e.querySelector('.frame-caption').textContent
                        : c.kind === 'field' ? e.value : seen.textContent;
                    found[c.name] = {box: [r.left - client.left, r.top - client.top, r.width, r.height],
                                     tag: e.localName, caption};
                }
                return {found, size: [client.width, client.height]};""", window, model["controls"])
            self.assertEqual(boxes["size"], [model["width"], model["height"]], window)
            frames = {c["name"]: c["box"] for c in model["controls"] if c["kind"] == "frame"}
            for c in model["controls"]:
                with self.subTest(window=window, control=c["name"]):
                    self.assertIn(c["name"], boxes["found"])
                    shown = boxes["found"][c["name"]]
                    left, top, width, height = c["box"]
                    if c["parent"]:
                        left += frames[c["parent"]][0]
                        top += frames[c["parent"]][1]
                    self.assertEqual([round(v, 3) for v in shown["box"]], [left, top, width, height])
                    tag = TAGS[c["kind"]]
                    self.assertIn(shown["tag"], tag if isinstance(tag, tuple) else (tag,))
                    if c["kind"] != "result":
                        self.assertEqual(shown["caption"], c["caption"])  # leading blanks included

    def test_every_window_and_box_is_the_native_models(self):
        # Boxes in the wrong place would pass a comparison with the page's own description.
        native = native_layouts()
        self.assertEqual(sorted(native), sorted(WINDOWS))
        for window in WINDOWS:
            (width, height), boxes = native[window]
            drawn = self.driver.execute_script("""
                const root = document.getElementById(arguments[0]).shadowRoot;
                const client = root.querySelector('.client').getBoundingClientRect();
                const found = {};
                for (const name of arguments[1]) {
                    const e = root.getElementById(name);
                    if (!e) continue;
                    const r = e.getBoundingClientRect();
                    found[name] = [r.left - client.left, r.top - client.top, r.width, r.height];
                }
                return {found, size: [client.width, client.height]};""", window, list(boxes))
            self.assertEqual(drawn["size"], [width, height], window)
            for name, box in boxes.items():
                with self.subTest(window=window, control=name):
                    self.assertIn(name, drawn["found"])
                    self.assertEqual([round(v, 3) for v in drawn["found"][name]], box)

    def test_blanks_at_the_start_of_a_caption_are_drawn(self):
        # " x2" and "         Sn" keep their blanks on screen, not only in the text.
        for window, label in (("form1", "x2"), ("form2", "Метка4")):
            with self.subTest(label=label):
                indent = self.driver.execute_script("""
                    const e = document.getElementById(arguments[0]).shadowRoot.getElementById(arguments[1]);
                    const range = document.createRange();
                    range.selectNodeContents(e);
                    const text = [...range.getClientRects()];
                    const glyph = document.createRange();
                    const node = (e.querySelector('[aria-hidden=true]') || e).firstChild;
                    glyph.setStart(node, node.textContent.search(/[^ ]/));
                    glyph.setEnd(node, node.textContent.search(/[^ ]/) + 1);
                    return glyph.getBoundingClientRect().left - e.getBoundingClientRect().left;""", window, label)
                self.assertGreater(indent, 1)

    def test_fields_are_named_by_their_prompts_and_results_by_their_names(self):
        for window in ("form1", "form2"):
            model = self.model(window)
            captions = {c["name"]: c["caption"] for c in model["controls"]}
            for label, field in model["prompts"]:
                with self.subTest(field=field):
                    element = self.control(window, field)
                    self.assertEqual(element.accessible_name, " ".join(captions[label].split()))
                    self.assertEqual(self.control(window, label).get_attribute("for"), field)
            for c in model["controls"]:
                if c["kind"] == "result":
                    with self.subTest(result=c["name"]):
                        # The model's name, its formula said in words, its frame as it is.
                        said = self.control(window, c["name"]).get_attribute("aria-description")
                        frame = c["description"][c["description"].index(" ("):]
                        self.assertTrue(said.endswith(frame), said)
                        self.assertNotRegex(said[:-len(frame)], r"[\^()+]")
        # Every result by the model's spoken name.
        for (kind, window, label), said in spoken_names().items():
            if kind == "result":
                self.assertEqual(self.control(window, label).get_attribute("aria-description"), said)

    def test_a_field_lies_on_top_where_it_overlaps_a_label(self):
        # form1: the field s and its prompt share 15 twips.
        on_top = self.driver.execute_script("""
            const root = document.getElementById('form1').shadowRoot;
            const r = root.getElementById('s').getBoundingClientRect();
            return root.elementFromPoint(r.left + 1, r.top + r.height / 2).id;""")
        self.assertEqual(on_top, "s")

    def test_captions_fit_their_boxes(self):
        for window in WINDOWS:
            overflowing = self.driver.execute_script("""
                const root = document.getElementById(arguments[0]).shadowRoot;
                return [...root.querySelectorAll('.caption, .badge, .button')]
                    .filter(e => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)
                    .map(e => e.id);""", window)
            self.assertEqual(overflowing, [], window)


OVERFLOWING = """
    const root = document.getElementById(arguments[0]).shadowRoot;
    return [...root.querySelectorAll('.caption, .badge, .button')]
        .filter(e => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)
        .map(e => e.id);"""


class MinimumFontTest(PageTest):
    """A minimum font size a little above the smallest captions the desktop
    boxes are fitted with: whichever layout the page takes, no caption is cut."""

    def test_captions_fit_their_boxes_in_every_window(self):
        for window in WINDOWS:
            with self.subTest(window=window):
                self.open_page()
                if window != "Форма3":
                    self.open_window(window)
                self.assertEqual(self.driver.execute_script(OVERFLOWING, window), [], window)


for _size in (9, 10, 11, 12):
    globals()[f"MinimumFont{_size}Test"] = type(f"MinimumFont{_size}Test", (MinimumFontTest,),
                                               {"prefs": {"webkit.webprefs.minimum_font_size": _size}})
del MinimumFontTest


if __name__ == "__main__":
    unittest.main()
