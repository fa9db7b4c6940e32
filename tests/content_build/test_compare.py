"""build.py --check's comparison: a fresh build against the committed tree, on small trees made here.
Run with tools/content on PYTHONPATH (ctest does)."""

import os
import tempfile
import unittest

import build


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


HANDWRITTEN = ["assets/scenes/Hand.json"]


class Trees:
    """A committed tree and a fresh build that matches it."""

    def __enter__(self):
        self._dirs = [tempfile.TemporaryDirectory() for _ in range(2)]
        self.built, self.repo = (d.name for d in self._dirs)
        for root in (self.built, self.repo):
            write(root, "assets/pictures/eggs/nest.svg", "<svg/>")
            write(root, "packaging/linux/icons/app.svg", "<svg/>")
            write(root, "web/play.svg", "<svg/>")
            write(root, "assets/scenes/Hand.json", "{}")
        write(self.repo, "web/index.html", "not content")
        return self

    def __exit__(self, *exc):
        for d in self._dirs:
            d.cleanup()

    def compare(self):
        return build.compare(self.built, self.repo, HANDWRITTEN)


class Compare(unittest.TestCase):
    def test_a_build_that_matches_has_no_problem(self):
        with Trees() as t:
            made, problems = t.compare()
        self.assertEqual(problems, [])
        self.assertEqual(made, {"assets/pictures/eggs/nest.svg", "packaging/linux/icons/app.svg", "web/play.svg"})

    def test_each_kind_of_problem_is_named_with_its_file(self):
        neither = " (neither generated nor in tools/content/handwritten.txt)"
        cases = [
            ("a generated file with other bytes",
             lambda t: write(t.built, "web/play.svg", "<svg width='1'/>"), ["differs: web/play.svg"]),
            ("a generated file not committed",
             lambda t: write(t.built, "assets/pictures/eggs/egg.svg", "<svg/>"),
             ["missing: assets/pictures/eggs/egg.svg"]),
            ("a file in assets/ that no generator makes and the manifest does not list",
             lambda t: write(t.repo, "assets/pictures/old/gone.svg", "<svg/>"),
             ["extra: assets/pictures/old/gone.svg" + neither]),
            ("an icon no generator makes",
             lambda t: write(t.repo, "packaging/linux/icons/16x16/app.png", "png"),
             ["extra: packaging/linux/icons/16x16/app.png" + neither]),
            ("a hand-written file missing",
             lambda t: os.remove(os.path.join(t.repo, "assets/scenes/Hand.json")),
             ["missing: assets/scenes/Hand.json (hand-written)"]),
            ("a hand-written file that a generator overwrites",
             lambda t: write(t.built, "assets/scenes/Hand.json", '{"made": 1}'),
             ["differs: assets/scenes/Hand.json (hand-written, and a generator writes it too)"]),
        ]
        for name, change, expected in cases:
            with self.subTest(name), Trees() as t:
                change(t)
                self.assertEqual(t.compare()[1], expected)


if __name__ == "__main__":
    unittest.main()
