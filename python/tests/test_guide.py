"""The user guide's Python example, run as printed against the practice
client, prints what the guide says it prints."""

import os
import re
import subprocess
import sys
import unittest


def _guide_example():
    path = os.path.join(os.environ["TOLVENAR_SOURCE_DIR"], "docs", "user-guide.md")
    with open(path, encoding="utf-8") as file:
        guide = file.read()
    section = guide[guide.index("\n## Python\n"):]
    found = re.search(r"```python\n(.*?)```.*?```\n(.*?)```", section, re.S)
    return found.group(1), found.group(2)


def _guide_linux_command():
    path = os.path.join(os.environ["TOLVENAR_SOURCE_DIR"], "docs", "user-guide.md")
    with open(path, encoding="utf-8") as file:
        guide = file.read()
    found = re.search(r"^    PYTHONPATH=(\S+) python3 example\.py$", guide, re.M)
    return found.group(1)


class GuideExample(unittest.TestCase):
    def test_runs_on_the_linux_build_as_the_guide_says(self):
        # The folder the guide names holds the module these runs use, and
        # they run in a plain python3: nothing is loaded before it.
        folder = os.path.join(os.environ["TOLVENAR_SOURCE_DIR"], _guide_linux_command())
        import tolvenar
        here = os.path.dirname(os.path.abspath(tolvenar.__file__))
        if os.path.basename(os.path.dirname(here)) != "linux":
            self.skipTest(f"the guide names the linux preset's build; this is {here}")
        self.assertTrue(os.path.samefile(os.path.join(folder, "tolvenar.py"), tolvenar.__file__))
        self.assertNotIn("LD_PRELOAD", os.environ)
        run = subprocess.run([sys.executable, "-c", "import tolvenar"],
                             env=dict(os.environ, PYTHONPATH=folder),
                             capture_output=True, text=True, timeout=60)
        self.assertEqual((run.returncode, run.stderr), (0, ""))

    def test_prints_what_the_guide_shows(self):
        program, printed = _guide_example()
        run = subprocess.run([sys.executable, "-c", program],
                             env=dict(os.environ, TOLVENAR_PRACTICE="default"),
                             capture_output=True, text=True, timeout=60)
        self.assertEqual(run.stderr, "")
        self.assertEqual(run.returncode, 0)
        self.assertEqual(run.stdout, printed)

    def test_without_a_room_it_stops_with_its_message(self):
        program, _ = _guide_example()
        run = subprocess.run([sys.executable, "-c", program],
                             env=dict(os.environ, TOLVENAR_PRACTICE="no-room"),
                             capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stderr, "no chat room is open\n")


if __name__ == "__main__":
    unittest.main()
