"""Which library the module loads, and what it says when that is missing."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

import tolvenar


class LibraryPath(unittest.TestCase):
    def test_the_library_of_the_pythons_width_beside_the_module(self):
        folder = os.path.join("C:", "Tools")
        cases = [
            ("win32", 32, os.path.join(folder, "tolvenar.dll")),
            ("win32", 64, os.path.join(folder, "x64", "tolvenar.dll")),
            ("linux", 64, os.path.join(folder, "libtolvenar.so")),
        ]
        for platform, bits, expected in cases:
            with self.subTest(platform=platform, bits=bits):
                self.assertEqual(tolvenar._library_path(folder, platform, bits), expected)

    def test_loaded_from_beside_the_module(self):
        here = os.path.dirname(os.path.abspath(tolvenar.__file__))
        self.assertEqual(tolvenar._library._name, os.path.join(here, "libtolvenar.so"))


class MissingLibrary(unittest.TestCase):
    def import_copy(self, with_library):
        """Imports a copy of the module in a folder of its own, in a fresh
        Python; gives its exit status and standard error."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        shutil.copy(tolvenar.__file__, folder)
        if with_library is not None:
            with open(os.path.join(folder, "libtolvenar.so"), "wb") as file:
                file.write(with_library)
        environment = dict(os.environ, PYTHONPATH=folder)
        run = subprocess.run([sys.executable, "-c", "import tolvenar"], env=environment,
                             capture_output=True, text=True, timeout=60)
        return run.returncode, run.stderr, folder

    def test_no_library_says_which_file_it_needs(self):
        status, error, folder = self.import_copy(None)
        self.assertNotEqual(status, 0)
        self.assertIn("ImportError: tolvenar: " + os.path.join(folder, "libtolvenar.so") +
                      " is not there", error)

    def test_a_file_that_is_no_library_is_named(self):
        status, error, folder = self.import_copy(b"not a shared library")
        self.assertNotEqual(status, 0)
        bits = struct.calcsize("P") * 8
        self.assertIn(f"could not be loaded into this {bits}-bit Python (a DLL of the other "
                      f"width?)", error)
        self.assertIn(os.path.join(folder, "libtolvenar.so"), error)


class PracticeScenarioByEnvironment(unittest.TestCase):
    def run_with(self, scenario):
        program = ("import tolvenar\n"
                   "try:\n"
                   "    print(tolvenar.GetScreenName() or '-')\n"
                   "except tolvenar.ClientNotRunning:\n"
                   "    print('-')\n")
        return subprocess.run([sys.executable, "-c", program],
                              env=dict(os.environ, TOLVENAR_PRACTICE=scenario),
                              capture_output=True, text=True, timeout=60)

    def test_the_named_scenario_runs(self):
        run = self.run_with("lower-case-welcome")
        self.assertEqual((run.stdout, run.stderr), ("-\n", ""))
        self.assertEqual(self.run_with("default").stdout, "TolvenarTester\n")

    def test_an_unknown_scenario_is_reported_and_no_client_runs(self):
        run = self.run_with("no-such-scenario")
        self.assertEqual(run.stdout, "-\n")
        self.assertIn('unknown scenario "no-such-scenario"; no client runs', run.stderr)


if __name__ == "__main__":
    unittest.main()
