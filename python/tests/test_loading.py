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
    def test_loaded_from_beside_the_module(self):
        here = os.path.dirname(os.path.abspath(tolvenar.__file__))
        self.assertEqual(tolvenar._library._name, os.path.join(here, "libtolvenar.so"))


class WindowsLoading(unittest.TestCase):
    """The loader as a Windows Python runs it: the module's path as Windows
    gives it, the DLL of the Python's width beside it, loaded by WinDLL."""

    MODULE = r"C:\Program Files\Tolvenar\tolvenar.py"

    def load(self, bits, present, fails=False):
        opened = []

        def open_library(path, platform):
            opened.append((path, platform))
            if fails:
                raise OSError("[WinError 193] %1 is not a valid Win32 application")
            return "the DLL"

        library = tolvenar._load_library(self.MODULE, "win32", bits,
                                         isfile=lambda path: path in present,
                                         open_library=open_library)
        return library, opened

    def test_each_width_loads_its_own_dll(self):
        dll32 = r"C:\Program Files\Tolvenar\tolvenar.dll"
        dll64 = r"C:\Program Files\Tolvenar\x64\tolvenar.dll"
        for bits, expected in ((32, dll32), (64, dll64)):
            with self.subTest(bits=bits):
                library, opened = self.load(bits, {dll32, dll64})
                self.assertEqual(library, "the DLL")
                self.assertEqual(opened, [(expected, "win32")])
        # A module found by a relative path with forward slashes, as
        # sys.path may give it.
        library = tolvenar._load_library("C:/Tools/./tolvenar.py", "win32", 64,
                                         isfile=lambda path: path == r"C:\Tools\x64\tolvenar.dll",
                                         open_library=lambda path, platform: path)
        self.assertEqual(library, r"C:\Tools\x64\tolvenar.dll")

    def test_the_missing_dll_is_named_with_the_widths(self):
        dll32 = r"C:\Program Files\Tolvenar\tolvenar.dll"
        with self.assertRaises(ImportError) as raised:
            self.load(64, {dll32})
        message = str(raised.exception)
        self.assertIn(r"this is 64-bit Python, which needs C:\Program Files\Tolvenar\x64"
                      r"\tolvenar.dll; it is not there", message)
        self.assertIn(r"x64\tolvenar.dll for 64-bit Python", message)

    def test_a_dll_of_the_other_width_is_named(self):
        dll32 = r"C:\Program Files\Tolvenar\tolvenar.dll"
        with self.assertRaises(ImportError) as raised:
            self.load(32, {dll32}, fails=True)
        self.assertIn(dll32 + " could not be loaded into this 32-bit Python (a DLL of the "
                      "other width?): [WinError 193]", str(raised.exception))

    def test_windows_opens_with_windll(self):
        calls = []
        original = getattr(tolvenar.ctypes, "WinDLL", None)
        tolvenar.ctypes.WinDLL = lambda path: calls.append(("WinDLL", path)) or "win"
        try:
            self.assertEqual(tolvenar._open_library(r"C:\x\tolvenar.dll", "win32"), "win")
        finally:
            if original is None:
                del tolvenar.ctypes.WinDLL
            else:
                tolvenar.ctypes.WinDLL = original
        self.assertEqual(calls, [("WinDLL", r"C:\x\tolvenar.dll")])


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
