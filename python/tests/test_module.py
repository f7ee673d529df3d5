"""The module's side of a call: texts and buffers, by-reference texts,
flags and numbers, bad input, the wait limit, and the functions the rows
made, held against tolvenar.h."""

import inspect
import os
import pathlib
import re
import tempfile
import unittest

import tolvenar
from practice import PracticeTest, now_ms, transcript


class TextsAndBuffers(unittest.TestCase):
    def test_results_longer_than_the_first_buffer_come_back_whole(self):
        for length in (1, 127, 128, 255, 256, 1000, 70000):
            with self.subTest(length=length):
                text = "ab" * (length // 2) + "c" * (length % 2)
                self.assertEqual(tolvenar.ReverseText(text), text[::-1])

    def test_by_reference_text_that_grows_past_its_buffer(self):
        text = "x" * 300  # every character doubled: 600 > the 301 given
        result, back = tolvenar.IndentLines("\r\n".join(["line"] * 100))
        self.assertEqual(result, back)
        self.assertEqual(back, "\r\n".join([" line"] * 100))
        result, back = tolvenar.ReplaceText(text, "x", "yy")
        self.assertEqual((result, back), ("y" * 600, "y" * 600))

    def test_several_by_reference_texts_each_come_back(self):
        # SwapText exchanges first and second when first is the shorter.
        self.assertEqual(tolvenar.SwapText("abc", "de", "fgh"), ("abc", "abc", "fgh", "de"))
        long_first, long_second = "p" * 500, "q" * 700
        self.assertEqual(tolvenar.SwapText("abc", long_first, long_second),
                         ("abc", "abc", long_second, long_first))

    def test_by_reference_text_left_alone_when_nothing_is_replaced(self):
        self.assertEqual(tolvenar.ReplaceText("One fish", "cat", "dog"), ("One fish", "One fish"))
        self.assertEqual(tolvenar.ReplaceText("One fish, two FISH", "fish", "cat"),
                         ("One cat, two cat", "One cat, two cat"))

    def test_texts_beyond_latin_travel_as_utf16(self):
        for text in ("\u00e9t\u00e9", "\u2603 snow", "\U0001F600 face", ""):
            with self.subTest(text=text):
                self.assertEqual(tolvenar.ReverseText(tolvenar.ReverseText(text)), text)
                self.assertEqual(tolvenar.GetLine(text + "\r\nnext", 1), text)

    def test_lists_in(self):
        self.assertEqual(tolvenar.JoinListInParentheses(["a", "bc"]), "(a), (bc)")
        self.assertEqual(tolvenar.JoinListInParentheses(("x",)), "(x)")
        self.assertEqual(tolvenar.JoinListInParentheses([]), "")
        many = [f"entry {i}" for i in range(200)]
        self.assertEqual(tolvenar.JoinListInParentheses(many),
                         ", ".join(f"({e})" for e in many))

    def test_numbers_and_flags(self):
        self.assertEqual(tolvenar.CountLines("a\rb\rc"), 3)
        self.assertEqual(tolvenar.CountLines(""), 0)
        self.assertEqual(tolvenar.GetCharAt("abc", 2), "b")
        self.assertEqual(tolvenar.GetCharAt("abc", -2147483648), "")
        self.assertIs(tolvenar.FileExists("/no/such/file.tolvenar"), False)


class BadInput(PracticeTest):
    """Refused in Python, before anything reaches the library or the client."""

    CASES = [
        # (what, call, exception, words of the message)
        ("NUL in a text", lambda: tolvenar.SendChat("a\0b"), ValueError, "SendChat: text"),
        ("NUL in a plain text", lambda: tolvenar.GotoLink2("x\0"), ValueError, "NUL"),
        ("bytes for a text", lambda: tolvenar.SendChat(b"hi"), TypeError, "must be a str"),
        ("None for a text", lambda: tolvenar.ReverseText(None), TypeError, "must be a str"),
        ("a str for a list", lambda: tolvenar.JoinListInParentheses("ab"), TypeError,
         "list of str"),
        ("an empty entry", lambda: tolvenar.JoinListInParentheses(["a", "", "b"]), ValueError,
         "list[1] is empty"),
        ("a number in a list", lambda: tolvenar.JoinListInParentheses(["a", 3]), TypeError,
         "list[1]"),
        ("window out of range", lambda: tolvenar.ClickWindow(1 << 32), ValueError,
         "from 0 to 4294967295"),
        ("negative window", lambda: tolvenar.ClickWindow(-1), ValueError, "window"),
        ("int32 out of range", lambda: tolvenar.GetLine("a", 1 << 31), ValueError, "n must be"),
        ("float for a number", lambda: tolvenar.GetLine("a", 1.0), TypeError, "must be an int"),
        ("key out of range", lambda: tolvenar.ChooseToolbarPopupItem(3, [40, -1]), ValueError,
         "keys[1]"),
        ("a str for keys", lambda: tolvenar.ChooseToolbarPopupItem(3, "40"), TypeError,
         "list of int"),
        ("a str for a flag", lambda: tolvenar.ListChatMembers("yes"), TypeError,
         "must be a bool"),
        ("too few arguments", lambda: tolvenar.SendChat(), TypeError,
         "send_chat(text, *, timeout=None)"),
        ("too many arguments", lambda: tolvenar.GetScreenName(1), TypeError,
         "get_screen_name(*, timeout=None)"),
        ("a timeout given by place", lambda: tolvenar.send_chat("hi", 5), TypeError,
         "too many positional"),
        ("a timeout of 0", lambda: tolvenar.send_chat("hi", timeout=0), ValueError,
         "float('inf') waits for ever"),
        ("a timeout as text", lambda: tolvenar.send_chat("hi", timeout="5"), TypeError,
         "timeout must be a number of seconds"),
        ("a timeout where nothing waits", lambda: tolvenar.reverse_text("a", timeout=1),
         TypeError, "unexpected keyword argument 'timeout'"),
        ("bytes for a file name", lambda: tolvenar.file_exists(b"/tmp"), TypeError,
         "os.PathLike"),
    ]

    def test_each_is_refused_with_a_message(self):
        for what, call, exception, words in self.CASES:
            with self.subTest(what):
                with self.assertRaises(exception) as raised:
                    call()
                self.assertIn(words, str(raised.exception))
        self.assertEqual(transcript(), [])

    def test_keyword_arguments_by_their_names(self):
        self.assertEqual(tolvenar.ReplaceText(text="a-b", find="-", with_="+"), ("a+b", "a+b"))
        self.assertEqual(tolvenar.list_chat_members(include_own_name=False),
                         ["Guide Tolvenar", "Practice Pal"])
        # The rows' own names are taken too.
        self.assertEqual(tolvenar.ListChatMembers(includeOwnName=False),
                         ["Guide Tolvenar", "Practice Pal"])


class WaitLimit(unittest.TestCase):
    def tearDown(self):
        tolvenar.set_wait_limit(60)

    def test_seconds_in_and_out(self):
        self.assertEqual(tolvenar.get_wait_limit(), 60)
        for given, kept in ((1.5, 1.5), (2, 2), (0.1, 0.1), (0.0001, 0.001), (None, None),
                            (float("inf"), None), (2147483.647, 2147483.647)):
            with self.subTest(given=given):
                tolvenar.set_wait_limit(given)
                self.assertEqual(tolvenar.get_wait_limit(), kept)
        self.assertEqual(tolvenar._own["TolvenarGetWaitLimit"](), 2147483647)

    def test_bad_limits_are_refused_and_the_limit_kept(self):
        tolvenar.set_wait_limit(3)
        for bad, exception in ((0, ValueError), (-1, ValueError), (float("nan"), ValueError),
                               (float("-inf"), ValueError), (2147484, ValueError),
                               ("5", TypeError), (True, TypeError)):
            with self.subTest(bad=bad):
                with self.assertRaises(exception):
                    tolvenar.set_wait_limit(bad)
                self.assertEqual(tolvenar.get_wait_limit(), 3)


class LineBreaks(PracticeTest):
    """A lone line feed in a text is CR LF, the line break the library counts;
    a file name is taken as it is."""

    def test_a_lone_line_feed_is_a_line_break(self):
        cases = [
            # (what, call, expected)
            ("lines counted", lambda: tolvenar.count_lines("a\nb\nc"), 3),
            ("CR LF kept", lambda: tolvenar.count_lines("a\r\nb"), 2),
            ("mixed", lambda: tolvenar.count_lines("a\nb\r\nc\n"), 4),
            ("a line taken", lambda: tolvenar.get_line("one\ntwo", 2), "two"),
            ("reversed", lambda: tolvenar.reverse_text("ab\ncd"), "dc\n\rba"),
            ("by reference", lambda: tolvenar.indent_lines("a\nb"),
             ("\x20a\r\n b", " a\r\n b")),
            ("list entries", lambda: tolvenar.join_list_in_parentheses(["a\nb"]), "(a\r\nb)"),
        ]
        for what, call, expected in cases:
            with self.subTest(what):
                self.assertEqual(call(), expected)

    def test_scrolled_text_posts_one_line_each(self):
        tolvenar.scroll_text("first line\nsecond line\nthird line")
        self.assertEqual([text for kind, _, text in transcript() if kind == "chat"],
                         ["first line", "second line", "third line"])

    def test_a_file_name_keeps_its_line_feed(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "two\nlines.txt")
            with open(path, "w") as file:
                file.write("x")
            self.assertIs(tolvenar.file_exists(path), True)
            self.assertIs(tolvenar.file_exists(path.replace("\n", "\r\n")), False)


class FileNames(unittest.TestCase):
    def test_a_path_like_is_a_file_name(self):
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "list.txt"
            tolvenar.save_list(path, ["a", "b"])
            self.assertEqual(tolvenar.load_list(path), ["a", "b"])
            self.assertIs(tolvenar.file_exists(path), True)
            tolvenar.write_setting("Idle", "Reason", "lunch", pathlib.Path(folder, "t.ini"))
            self.assertEqual(tolvenar.read_setting("Idle", "Reason",
                                                   pathlib.PurePath(folder, "t.ini")),
                             ("lunch", "reason"))
            # A by-reference file name comes back as a str.
            sound = pathlib.Path(folder, "none.wav")
            tolvenar.set_raise_on()
            try:
                self.assertEqual(tolvenar.play_sound_file(sound), str(sound))
            finally:
                tolvenar.set_raise_on(*tolvenar.OUTCOMES)


class Names(unittest.TestCase):
    def test_pep8_names_with_the_operations_names_as_aliases(self):
        for pep8, own in (("send_chat", "SendChat"), ("get_screen_name", "GetScreenName"),
                          ("check_im_available", "CheckImAvailable"),
                          ("goto_link_61", "GotoLink61"),
                          ("list_mailbox_page_1", "ListMailboxPage1"),
                          ("list_chat_members_to_combo", "ListChatMembersToCombo")):
            with self.subTest(pep8):
                function = getattr(tolvenar, pep8)
                self.assertIs(getattr(tolvenar, own), function)
                self.assertEqual(function.__name__, pep8)
                self.assertIn(pep8, tolvenar.__all__)
                self.assertIn(own, tolvenar.__all__)
        pep8_names = [op.python_name for op in tolvenar._operations]
        self.assertEqual(len(set(pep8_names)), len(pep8_names))
        for name in pep8_names:
            self.assertRegex(name, r"^[a-z][a-z0-9_]*$")


class Results(PracticeTest):
    """Several values come back as a named tuple whose truth is the result's."""

    def test_fields_are_named_after_the_arguments(self):
        cases = {"ReplaceText": ("result", "text"), "SwapText": ("result", "text", "first",
                                                                 "second"),
                 "CheckScreenNameByMail": ("result", "screen_name"),
                 "ReadSetting": ("result", "key"), "GetMemberProfile": ("result", "screen_name"),
                 "SendMail": ("recipients", "subject", "message"),
                 "LoadListPair": ("first", "second")}
        for name, fields in cases.items():
            with self.subTest(name):
                self.assertEqual(getattr(tolvenar, name + "Result")._fields, fields)
        several = {op.name for op in tolvenar._operations if op.returns is not None}
        self.assertLessEqual(set(cases), several)

    def test_truth_is_the_result_and_it_unpacks_as_before(self):
        replaced = tolvenar.replace_text("a-b", "-", "+")
        self.assertTrue(replaced)
        self.assertEqual(replaced.text, "a+b")
        result, text = replaced
        self.assertEqual((result, text), ("a+b", "a+b"))
        self.assertEqual(replaced, ("a+b", "a+b"))
        emptied = tolvenar.remove_spaces("   ")
        self.assertEqual(emptied, ("", ""))
        self.assertFalse(emptied)
        self.assertEqual(repr(replaced), "ReplaceTextResult(result='a+b', text='a+b')")


class Timeout(PracticeTest):
    def waited(self, call):
        start = now_ms()
        with self.assertRaises(tolvenar.WaitTimedOut) as raised:
            call()
        return now_ms() - start, str(raised.exception)

    def test_a_calls_own_limit_beside_the_modules(self):
        tolvenar.set_wait_limit(20)
        waited, message = self.waited(
            lambda: tolvenar.wait_for_chat_room("Other Room", timeout=0.5))
        self.assertGreaterEqual(waited, 500)
        self.assertLess(waited, 2000)
        self.assertIn("(0.5 s)", message)
        self.assertEqual(tolvenar.get_wait_limit(), 20)
        # The next call without one waits the module's limit.
        waited, message = self.waited(lambda: tolvenar.wait_for_chat_room("Other Room"))
        self.assertGreaterEqual(waited, 20000)
        self.assertIn("(20 s)", message)
        # A limit for this call alone may also be longer, or for ever.
        tolvenar.set_wait_limit(0.2)
        waited, _ = self.waited(lambda: tolvenar.WaitForChatRoom("Other Room", timeout=3))
        self.assertGreaterEqual(waited, 3000)
        self.assertEqual(tolvenar.wait_for_chat_room("Town Square - Lobby 1",
                                                     timeout=float("inf")),
                         "townsquare-lobby1")


def _header_routines():
    header = os.path.join(os.environ["TOLVENAR_HEADER_DIR"], "tolvenar.h")
    with open(header) as file:
        text = file.read()
    pattern = re.compile(r"^TOLVENAR_API (\w+) TOLVENAR_CALL Tolvenar(\w+)\((.*)\);$", re.M)
    return {name: (result, params) for result, name, params in pattern.findall(text)}


class FunctionsFromTheRows(unittest.TestCase):
    """Every routine of tolvenar.h is a function here, with the C header's
    arguments seen from Python."""

    OWN = {"GetVersion", "SetWaitLimit", "GetWaitLimit", "SetThreadWaitLimit", "LastWaitTimedOut",
           "LastNeededSize", "LastCallRefused", "LastOutput", "LastOutcome",
           "OutcomeName", "OutcomeSentence", "LastOutcomeReason"}

    def test_one_function_per_exported_operation(self):
        routines = _header_routines()
        operations = set(routines) - self.OWN
        self.assertEqual(operations, {op.name for op in tolvenar._operations})
        for name in operations:
            self.assertTrue(callable(getattr(tolvenar, name)), name)
            self.assertIn(name, tolvenar.__all__)

    def test_arguments_match_the_declarations(self):
        routines = _header_routines()
        for op in tolvenar._operations:
            with self.subTest(op.name):
                _, c_params = routines[op.name]
                c_names = [] if c_params == "void" else \
                    [p.split()[-1].lstrip("*") for p in c_params.split(",")]
                # A buffer's size follows it; a text result comes last.
                expected = [n for n in c_names if not re.search(r"(Size|Count)$", n)]
                if op.result == "Text":
                    self.assertEqual(expected.pop(), "result")
                given = [name for kind, name, _ in op.params if kind != "Form"]
                self.assertEqual(given, expected)
                python_names = list(inspect.signature(getattr(tolvenar, op.name)).parameters)
                readable = [tolvenar._snake_case(name) for kind, name, _ in op.params
                            if kind in tolvenar._INPUTS]
                if op.needs == "Client":
                    readable.append("timeout")
                self.assertEqual(python_names, readable)

    def test_help_says_what_comes_back(self):
        self.assertIn("Returns a ReplaceTextResult, a named tuple of result: the result (str); "
                      "text: text as it comes back (str); its truth is the result's.",
                      tolvenar.ReplaceText.__doc__)
        self.assertIn("with_ (str): what to put in its place", tolvenar.ReplaceText.__doc__)
        self.assertIn("Needs the client", tolvenar.SendChat.__doc__)
        self.assertIn("timeout (seconds", tolvenar.SendChat.__doc__)
        self.assertIn("Returns the members (list of str).", tolvenar.ListChatMembers.__doc__)
        self.assertIn("file_name (str or os.PathLike, a file name)", tolvenar.LoadList.__doc__)
        self.assertNotIn("form", str(inspect.signature(tolvenar.RemoveMailboxDuplicates)))

    def test_version(self):
        self.assertEqual(".".join(map(str, tolvenar.library_version())), tolvenar.__version__)


if __name__ == "__main__":
    unittest.main()
