"""A sample of every area, called from Python against the practice client,
held against what the client received."""

import os
import tempfile
import unittest

import tolvenar
from practice import PracticeTest, transcript

ROOM = "Town Square - Lobby 1"


class ClientCore(PracticeTest):
    def test_screen_name_and_room(self):
        self.assertEqual(tolvenar.GetScreenName(), "TolvenarTester")
        room = tolvenar.FindChatRoom()
        self.assertIsInstance(room, int)
        self.assertNotEqual(room, 0)
        self.assertEqual(tolvenar.GetCaption(room), ROOM)

    def test_send_chat_gives_back_the_line_as_the_code_page_gave_it(self):
        self.assertEqual(tolvenar.SendChat("h\u00e9llo \u2603"), "h\u00e9llo ?")
        self.assertEqual(transcript(), [("chat", ROOM, "h\u00e9llo ?")])

    def test_caption_of_no_window_is_empty(self):
        self.assertEqual(tolvenar.GetCaption(0), "")


class NoClient(PracticeTest):
    scenario = "no-client"

    CALLS = ((tolvenar.FindChatRoom, (), 0), (tolvenar.GetScreenName, (), ""),
             (tolvenar.ListChatMembers, (True,), []), (tolvenar.GotoLink2, ("Lobby",), None))

    def test_operations_raise_with_their_empty_results(self):
        for function, arguments, empty in self.CALLS:
            with self.subTest(function.__name__):
                with self.assertRaises(tolvenar.ClientNotRunning) as raised:
                    function(*arguments)
                self.assertIsInstance(raised.exception, tolvenar.TolvenarError)
                self.assertEqual(raised.exception.result, empty)
                self.assertIn("no-client", str(raised.exception))
        self.assertEqual(transcript(), [])

    def test_without_raising_operations_give_their_empty_results(self):
        tolvenar.set_raise_on()
        try:
            for function, arguments, empty in self.CALLS:
                self.assertEqual(function(*arguments), empty)
        finally:
            tolvenar.set_raise_on(*tolvenar.OUTCOMES)
        self.assertEqual(transcript(), [])
        with self.assertRaises(ValueError):
            tolvenar.set_raise_on("no-such-outcome")
        self.assertRaises(tolvenar.ClientNotRunning, tolvenar.GetScreenName)


class NoRoom(PracticeTest):
    scenario = "no-room"

    def test_a_line_with_no_room_is_not_found(self):
        with self.assertRaises(tolvenar.NotFound) as raised:
            tolvenar.SendChat("hi")
        self.assertEqual(raised.exception.result, "hi")
        self.assertEqual(raised.exception.operation, "SendChat")
        # A locator that finds none has its answer.
        self.assertEqual(tolvenar.FindChatRoom(), 0)


class ChatRoom(PracticeTest):
    def test_members_listed_with_and_without_the_own_name(self):
        self.assertEqual(tolvenar.CountChatMembers(), 3)
        self.assertEqual(tolvenar.ListChatMembers(False), ["Guide Tolvenar", "Practice Pal"])
        self.assertEqual(tolvenar.ListChatMembersToCombo(True),
                         ["TolvenarTester", "Guide Tolvenar", "Practice Pal"])

    def test_wait_for_the_open_room_gives_its_name_back_folded(self):
        tolvenar.set_wait_limit(5)
        self.assertEqual(tolvenar.WaitForChatRoom(ROOM), "townsquare-lobby1")

    def test_wait_for_another_room_raises_at_the_limit(self):
        tolvenar.set_wait_limit(0.5)
        with self.assertRaises(tolvenar.WaitTimedOut) as raised:
            tolvenar.WaitForChatRoom("Other Room")
        self.assertIsInstance(raised.exception, TimeoutError)
        self.assertNotIsInstance(raised.exception, tolvenar.CallRefused)
        self.assertEqual(raised.exception.operation, "WaitForChatRoom")
        self.assertEqual(raised.exception.result, "otherroom")
        self.assertIn("0.5 s", str(raised.exception))
        # The next call is answered afresh: no timeout left over.
        self.assertEqual(tolvenar.GetScreenName(), "TolvenarTester")

    def test_chat_line_parsing(self):
        self.assertEqual(tolvenar.GetTextBeforeColon("Jo:\thi: there"), "Jo")
        self.assertEqual(tolvenar.GetTextAfterTab("Jo:\thi: there"), "hi: there")


class ChatRoomMembersWithoutNames(PracticeTest):
    scenario = "chat-members"

    def test_empty_entries_keep_their_places(self):
        # Two members whose names cannot be read give empty entries, which a
        # reader of NUL-separated entries would take for the list's end.
        self.assertEqual(tolvenar.ListChatMembers(False),
                         ["Jo Smith", "ExactlySixteen16", "A Name Longer Th", "", ""])


class Crowd(PracticeTest):
    scenario = "crowd-400"

    def test_a_list_longer_than_the_first_buffer_comes_back_whole(self):
        expected = ["TolvenarTester"] + [f"Member {i:04d}" for i in range(1, 400)]
        for list_members in (tolvenar.ListChatMembers, tolvenar.ListChatMembersToCombo):
            with self.subTest(list_members.__name__):
                self.assertEqual(list_members(True), expected)
        # Once: the list was not read twice to make room for it.
        self.assertEqual(tolvenar.CountChatMembers(), 400)


class MemberWindowNeverOpens(PracticeTest):
    scenario = "member-window-never-opens"

    def test_an_operation_without_result_raises_with_none(self):
        tolvenar.set_wait_limit(1)
        with self.assertRaises(tolvenar.WaitTimedOut) as raised:
            tolvenar.ClickMemberCheckbox(1)
        self.assertEqual(raised.exception.operation, "ClickMemberCheckbox")
        self.assertIsNone(raised.exception.result)


class InstantMessages(PracticeTest):
    scenario = "im"

    def test_send_and_read(self):
        self.assertEqual(tolvenar.GetLastImMessage(), "see you")
        self.assertEqual(tolvenar.SendIm("Bob", "hello"), "hello")
        self.assertEqual(transcript(), [("keyword", "", "aol://9293:Bob"),
                                        ("im", "Bob", "hello")])


class Mail(PracticeTest):
    scenario = "mail"

    def test_screen_name_check_tests_as_its_flag_with_the_name_beside_it(self):
        checked = tolvenar.check_screen_name_by_mail("Nobody  Here")
        self.assertFalse(checked)
        self.assertIs(checked.result, False)
        self.assertEqual(checked.screen_name, "NobodyHere")
        self.assertEqual(checked, (False, "NobodyHere"))
        if checked:
            self.fail("a screen name that does not exist tested true")

    def test_send_mail_gives_back_its_three_texts(self):
        self.assertEqual(tolvenar.SendMail("Bob", "Lunch", "At noon?"),
                         ("Bob", "Lunch", "At noon?"))
        self.assertIn(("mail", "Bob", "Lunch\tAt noon?"), transcript())


class Mailboxes(PracticeTest):
    scenario = "mailbox"

    def test_pages_counted_listed_and_read(self):
        self.assertEqual(tolvenar.CountMailboxPage1(), 7)
        self.assertEqual(tolvenar.ListMailboxPage2(), ["Tickets", "Photos"])
        self.assertEqual(tolvenar.GetMailboxItemSecondField(0), "Bob")
        self.assertEqual(tolvenar.GetMailboxItemTail(0), "Lunch?")

    def test_removal_by_field_reaches_the_client(self):
        tolvenar.RemoveMailboxItemsMatching("bob")
        self.assertEqual(tolvenar.CountMailboxPage1(), 4)
        removed = [entry for entry in transcript() if entry[0] == "remove"]
        self.assertEqual(len(removed), 3)

    def test_duplicates_removed_with_the_hidden_progress_form(self):
        self.assertIsNone(tolvenar.RemoveSavedMailDuplicates(True))
        self.assertEqual(tolvenar.ListSavedMail(), ["Budget", "Budget", "budget"])


class Navigation(PracticeTest):
    def test_keyword_and_links(self):
        self.assertEqual(tolvenar.GotoKeyword("news"), "news")
        tolvenar.GotoLink61("Lobby")
        self.assertEqual(transcript(), [("keyword", "", "news"),
                                        ("keyword", "", "aol://2719:61-2-Lobby")])

    def test_toolbar_keys_as_a_list_of_numbers(self):
        tolvenar.ChooseToolbarPopupItem(3, [40, 40])
        self.assertEqual(transcript(), [("menu", "Mail Center", "Write Mail")])

    def test_profile_with_its_line_breaks(self):
        self.assertEqual(tolvenar.GetMemberProfile("Jo Smith"),
                         ("Member Name: Jo Smith\r\nLocation: Lakeside\r\n"
                          "Hobbies: chess, kites", "Jo Smith"))
        # Looked up once.
        profiles = [entry for entry in transcript() if entry[0] == "profile"]
        self.assertEqual(profiles, [("profile", "Get a Member's Profile", "Jo Smith")])


class Files(PracticeTest):
    def setUp(self):
        super().setUp()
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_setting_written_and_read_back_with_its_key_folded(self):
        path = os.path.join(self.folder, "tolvenar.ini")
        tolvenar.WriteSetting("Idle", "Reason", "out to lunch", path)
        self.assertEqual(tolvenar.ReadSetting("Idle", "REASON", path),
                         ("out to lunch", "reason"))
        self.assertEqual(tolvenar.ReadSetting("Idle", "Missing", path), ("", "missing"))

    def test_list_and_text_box_round_trip(self):
        list_path = os.path.join(self.folder, "list.txt")
        tolvenar.SaveList(list_path, ["a", "b c", "\u00e9"])
        self.assertEqual(tolvenar.LoadList(list_path), ["a", "b c", "\u00e9"])
        pair_path = os.path.join(self.folder, "pairs.txt")
        tolvenar.SaveListPair(pair_path, ["k1", "k2"], ["v1", "v2"])
        self.assertEqual(tolvenar.LoadListPair(pair_path), (["k1", "k2"], ["v1", "v2"]))

    def test_text_box_longer_than_the_first_buffer(self):
        path = os.path.join(self.folder, "box.txt")
        long_text = "line of the box \u00e9\r\n" * 100
        with open(path, "wb") as file:
            file.write(long_text.encode("cp1252"))
        self.assertEqual(tolvenar.LoadTextBox(path), long_text)
        saved_path = os.path.join(self.folder, "saved.txt")
        tolvenar.SaveTextBox("first\r\nsecond", saved_path)
        with open(saved_path, "rb") as file:
            self.assertTrue(file.read().startswith(b"first\r\nsecond"))

    def test_attributes_and_existence(self):
        path = os.path.join(self.folder, "file.txt")
        self.assertFalse(tolvenar.FileExists(path))
        with open(path, "w") as file:
            file.write("x")
        self.assertIs(tolvenar.FileExists(path), True)
        tolvenar.MakeFileReadOnly(path)
        self.assertEqual(tolvenar.ReadFileAttributes(path) & 1, 1)
        tolvenar.MakeFileNormal(path)
        self.assertEqual(tolvenar.ReadFileAttributes(path) & 1, 0)


if __name__ == "__main__":
    unittest.main()
