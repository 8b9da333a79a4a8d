"""Beside each of the page's files that compress, its gzip and brotli forms,
for a server that hands out precompressed files: each the same bytes as the
file once decompressed, so that no server ever hands out an older build."""
import gzip
import os
import subprocess
import unittest

PAGE = os.environ.get("KVAMEL_PAGE", os.path.join(os.path.dirname(__file__), "..", "..", "..", "build", "web", "page"))
COMPRESSED = ("index.html", "start.js", "kvamel.css", "kvamel.js", "kvamel.wasm", "manifest.webmanifest", "sw.js")


class PrecompressedTest(unittest.TestCase):
    def test_each_form_decompresses_to_its_file(self):
        for name in COMPRESSED:
            with open(os.path.join(PAGE, name), "rb") as f:
                raw = f.read()
            with self.subTest(name=name, form="gzip"):
                with open(os.path.join(PAGE, name + ".gz"), "rb") as f:
                    self.assertEqual(gzip.decompress(f.read()), raw)
            with self.subTest(name=name, form="brotli"):
                brotli = subprocess.run(["brotli", "-d", "-c", os.path.join(PAGE, name + ".br")],
                                        capture_output=True, check=True)
                self.assertEqual(brotli.stdout, raw)

    def test_only_files_that_compress_have_forms(self):
        # The icon is compressed already; nothing else is named.
        forms = {n for n in os.listdir(PAGE) if n.endswith((".gz", ".br"))}
        self.assertEqual(forms, {n + s for n in COMPRESSED for s in (".gz", ".br")})


if __name__ == "__main__":
    unittest.main()
