"""The practice client behind libtolvenar.so, for the module's tests: its
test-only routines, and a test case that starts a scenario for each test."""

import ctypes
import unittest

import tolvenar

_library = tolvenar._library
_library.TolvenarPracticeStart.restype = ctypes.c_int32
_library.TolvenarPracticeStart.argtypes = (ctypes.POINTER(ctypes.c_uint16),)
_library.TolvenarPracticeRun.restype = None
_library.TolvenarPracticeRun.argtypes = (ctypes.c_int32,)
_library.TolvenarPracticeNow.restype = ctypes.c_uint64
_library.TolvenarPracticeNow.argtypes = ()
_library.TolvenarPracticeTranscript.restype = ctypes.c_int32
_library.TolvenarPracticeTranscript.argtypes = (ctypes.POINTER(ctypes.c_uint16), ctypes.c_int32)


def start(scenario):
    """A fresh client with the named scenario; False for an unknown name."""
    units = scenario.encode("utf-16-le") + b"\0\0"
    buffer = (ctypes.c_uint16 * (len(units) // 2)).from_buffer_copy(units)
    return _library.TolvenarPracticeStart(buffer) == 1


def now_ms():
    """The simulated desktop's clock, in virtual milliseconds."""
    return _library.TolvenarPracticeNow()


def _unescape(field):
    out, i = [], 0
    while i < len(field):
        if field[i] == "\\" and i + 1 < len(field):
            out.append({"t": "\t", "r": "\r", "n": "\n"}.get(field[i + 1], field[i + 1]))
            i += 2
        else:
            out.append(field[i])
            i += 1
    return "".join(out)


def transcript(after_ms=2000):
    """What reached the client, as (kind, room, text) triples, once it has
    had `after_ms` of virtual time to do what it does in its own time."""
    _library.TolvenarPracticeRun(after_ms)
    size = _library.TolvenarPracticeTranscript(None, 0)
    buffer = (ctypes.c_uint16 * size)()
    length = _library.TolvenarPracticeTranscript(buffer, size)
    text = ctypes.string_at(buffer, 2 * length).decode("utf-16-le")
    entries = []
    for line in text.split("\n")[:-1]:
        _ms, kind, room, entry_text = line.split("\t")
        entries.append((_unescape(kind), _unescape(room), _unescape(entry_text)))
    return entries


class PracticeTest(unittest.TestCase):
    """Each test against a fresh client of `scenario`, at the default limit."""

    scenario = "default"

    def setUp(self):
        self.assertTrue(start(self.scenario), self.scenario)
        self.addCleanup(tolvenar.set_wait_limit, 60)
