// Commands run through the console front end against the practice client:
// what each prints, its exit status and what reaches the client. Played
// on the simulated desktop (--practice) and through tolvenar.exe under
// Wine, with the same results.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// The case tables here are laid out by hand, a row a case.
// clang-format off

namespace frontend_cases {

using namespace std::string_literals;

struct Case {
  const char* name;
  const char* scenario;
  std::vector<std::string> args;  // UTF-8, after the program's name
  std::string out;                // standard output, exactly
  int status;
  // Transcript entries: kind, what it concerns and text, tab-separated.
  std::vector<std::string> transcript;
  // A script for `run`, written to a file whose path replaces "SCRIPT"
  // in args; empty for none.
  std::string script = {};
  // What standard input holds.
  std::string input = {};
  // A part of standard error, when the case is about what it says.
  std::string err = {};
  // Files (name, bytes) in the script's folder, which is then a folder of
  // its own, apart from the folder the command runs in.
  std::vector<std::pair<std::string, std::string>> files = {};
};

// A text as UTF-16 with its byte order mark, as Windows PowerShell writes
// a file; ASCII only.
inline std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF"s : "\xFF\xFE"s;
  for (char c : ascii) {
    if (bigEndian) bytes += '\0';
    bytes += c;
    if (!bigEndian) bytes += '\0';
  }
  return bytes;
}

inline const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // One per area.
      {"SendChatPostsTheLine", "default", {"sendchat", "h\xC3\xA9llo there"}, "", 0,
       {"chat\tTown Square - Lobby 1\th\xC3\xA9llo there"}},
      {"ScreenNameReadsWelcome", "default", {"GetScreenName"}, "TolvenarTester\n", 0, {}},
      {"ReplaceTextByReference", "default",
       {"--json", "ReplaceText", "One fish, two FISH", "fish", "cat"},
       "{\"operation\": \"ReplaceText\", \"result\": \"One cat, two cat\", "
       "\"arguments\": {\"text\": \"One cat, two cat\"}, \"timedOut\": false, \"outcome\": \"done\", \"reason\": \"\"}\n",
       0, {}},
      {"CountLinesPrintsNumber", "default", {"CountLines", "a\nb\nc"}, "1\n", 0, {}},
      {"FileExistsFlag", "default", {"FileExists", "no-such-file.tolvenar"}, "false\n", 0, {}},
      {"GotoKeywordTypesIt", "default", {"GotoKeyword", "news"}, "", 0,
       {"keyword\t\tnews"}},
      {"GotoLinkAddsItsPrefix", "default", {"gotolink61", "Lobby"}, "", 0,
       {"keyword\t\taol://2719:61-2-Lobby"}},
      {"PopupKeysGiveTheEntry", "default", {"ChooseToolbarPopupItem", "3", "40, 40"}, "", 0,
       {"menu\tMail Center\tWrite Mail"}},
      {"ProfileKeepsItsLines", "default", {"GetMemberProfile", "Jo Smith"},
       "Member Name: Jo Smith\r\nLocation: Lakeside\r\nHobbies: chess, kites\n", 0,
       {"menu\tPeople\tGet a Member's Profile", "profile\tGet a Member's Profile\tJo Smith"}},
      // A wait of the library's that reaches the limit: exit 1 with the
      // room never matched, nothing sent.
      {"WaitForRoomReachesLimit", "default",
       {"--wait-limit", "0.5", "WaitForChatRoom", "Other Room"}, "", 1, {}},
      // A call that cannot do its job says so: its own exit status, and
      // standard error names the outcome.
      {"NoRoomIsNotFound", "no-room", {"SendChat", "hi"}, "", 4, {}, {}, {},
       "SendChat: not-found: "},
      {"RoomWithoutInputIsNotFound", "room-without-input", {"--json", "SendChat", "hi"},
       "{\"operation\": \"SendChat\", \"result\": null, \"arguments\": {\"text\": \"hi\"}, "
       "\"timedOut\": false, \"outcome\": \"not-found\", \"reason\": \"What it acts on is not "
       "there; nothing was done.\"}\n",
       4, {}, {}, {}, "{\"status\": 4, \"outcome\": \"not-found\", \"error\": "},
      {"NoMailboxIsNotFound", "default", {"RemoveMailboxItem", "0"}, "", 4, {}, {}, {},
       "RemoveMailboxItem: not-found: "},
      {"NoOpenMailToForwardIsNotFound", "default", {"ForwardMail", "Bob", "hi", "-1"}, "", 4,
       {}, {}, {}, "ForwardMail: not-found: "},
      {"MemberNotSignedOnIsTheClientsNo", "im", {"SendIm", "Ghost", "boo"}, "", 5,
       {"keyword\t\taol://9293:Ghost", "dialog\t\tOK"}, {}, {}, "SendIm: client-said-no: "},
      {"SaveIntoAMissingFolderIsAFileError", "default",
       {"SaveList", "no-such-folder/list.txt", "a"}, "", 8, {}, {}, {},
       "SaveList: file-error: "},
      // A locator that finds none has its answer.
      {"LocatorFindingNoneIsDone", "no-room", {"FindChatRoom"}, "0\n", 0, {}},
      // A script stops at the first line that is not done and names it;
      // with --keep-going it runs on and exits with that line's status.
      {"ScriptStopsAtALineNotDone", "no-room", {"run", "SCRIPT"}, "", 4, {},
       "SendChat a\nFileExists x\n", {}, "line 1: SendChat: not-found: "},
      {"KeepGoingRunsEveryLine", "no-room", {"--keep-going", "run", "SCRIPT"}, "false\n", 4,
       {}, "SendChat a\nFileExists x\n", {}, "line 1: SendChat: not-found: "},
      // Scripts.
      {"ScriptRunsEveryLine", "default", {"run", "SCRIPT"},
       "TolvenarTester\nfalse\n", 0,
       {"chat\tTown Square - Lobby 1\tfirst", "chat\tTown Square - Lobby 1\tsecond line"},
       "# a comment\nSendChat first\n\nGetScreenName\n  SendChat \"second line\"\r\n"
       "FileExists nothing.here\n"},
      {"ScriptWithByteOrderMark", "default", {"run", "SCRIPT"}, "TolvenarTester\n", 0, {},
       "\xEF\xBB\xBFGetScreenName\r\n"},
      {"ScriptBadLineRunsNothing", "default", {"run", "SCRIPT"}, "", 2, {},
       "SendChat first\nGetCaption not-a-number\nSendChat third\n"},
      {"ScriptUnclosedQuote", "default", {"run", "SCRIPT"}, "", 2, {},
       "SendChat first\nSendChat \"open\n"},
      // Bad input: nothing reaches the client.
      {"UnknownOperation", "default", {"SendChatt", "hi"}, "", 2, {}},
      {"TooFewArguments", "default", {"SendChat"}, "", 2, {}},
      {"TooManyArguments", "default", {"SendChat", "a", "b"}, "", 2, {}},
      {"WindowOutOfRange", "default", {"ClickWindow", "4294967296"}, "", 2, {}},
      {"UnreadableAtPath", "default", {"SendChat", "@no/such/file.txt"}, "", 2, {}},
      {"DoubleAtIsLiteral", "default", {"SendChat", "@@home"}, "", 0,
       {"chat\tTown Square - Lobby 1\t@home"}},
      {"LibraryOnlyRefused", "default", {"DragForm"}, "", 2, {}},
      // The member (or the client) acting while the call runs: the call
      // takes only its own windows and ends once its answer is known.
      {"SendMailBesideTheMembersComposer", "mail-member-writes-too",
       {"--wait-limit", "20", "SendMail", "Bob", "Lunch", "at noon"}, "", 0,
       {"mail\tBob\tLunch\tat noon"}},
      {"CheckScreenNameBesideTheMembersComposer", "mail-member-writes-too",
       {"--wait-limit", "20", "CheckScreenNameByMail", "Nobody Here"}, "false\n", 0,
       {"mail error\t*, Nobody Here\t*, Nobody Here",
        "mail discarded\t*, Nobody Here\tYou alive?"}},
      {"SendImToTheMembersOpenDraft", "im-draft-brought-forward",
       {"--wait-limit", "20", "SendIm", "Bob", "hello"}, "", 5, {"keyword\t\taol://9293:Bob"},
       {}, {}, "SendIm: client-said-no: "},
      {"SendImBesideTheMembersDialog", "im-member-dialog-during-call",
       {"--wait-limit", "20", "SendIm", "Bob", "hello"}, "", 0,
       {"keyword\t\taol://9293:Bob", "im\tBob\thello"}},
      // Under Wine one client serves the cases of a scenario in a row: the
      // draft is behind Bob's conversation again only in a fresh one.
      {"CheckImAvailableOfTheMembersOpenDraft", "im-draft-brought-forward",
       {"--wait-limit", "20", "CheckImAvailable", "Bob"}, "false\n", 5,
       {"keyword\t\taol://9293:Bob"}, {}, {}, "CheckImAvailable: client-said-no: "},
      {"CheckImAvailableWhoseAnswerCloses", "im-answer-closes",
       {"--wait-limit", "20", "CheckImAvailable", "Bob"}, "false\n", 4,
       {"keyword\t\taol://9293:Bob"}, {}, {}, "CheckImAvailable: not-found: "},
      {"ClickMemberCheckboxWhoseWindowCloses", "member-window-closes",
       {"--wait-limit", "20", "ClickMemberCheckbox", "1"}, "", 4,
       {"member\tGuide Tolvenar\topened"}, {}, {}, "ClickMemberCheckbox: not-found: "},
      // The areas with scenarios of their own.
      {"ChatMembersPrinted", "chat-members", {"ListChatMembers", "0"},
       "Jo Smith\nExactlySixteen16\nA Name Longer Th\n\n\n", 0, {}},
      {"LastImMessageRead", "im", {"GetLastImMessage"}, "see you\n", 0, {}},
      {"SendImThroughItsWindow", "im", {"SendIm", "Bob", "hello"}, "", 0,
       {"keyword\t\taol://9293:Bob", "im\tBob\thello"}},
      {"ScreenNameCheckByReference", "mail",
       {"--json", "CheckScreenNameByMail", "Nobody  Here"},
       "{\"operation\": \"CheckScreenNameByMail\", \"result\": false, "
       "\"arguments\": {\"screenName\": \"NobodyHere\"}, \"timedOut\": false, \"outcome\": \"done\", \"reason\": \"\"}\n",
       0,
       {"mail error\t*, Nobody  Here\t*, Nobody  Here",
        "mail discarded\t*, Nobody  Here\tYou alive?"}},
      {"MailboxPageListed", "mailbox", {"ListMailboxPage2"}, "Tickets\nPhotos\n", 0, {}},
      {"MailboxScriptRemoves", "mailbox", {"run", "SCRIPT"}, "7\n4\n", 0,
       {"remove\tmailbox page 1\t12/01/99\tBob\tLunch?",
        "remove\tmailbox page 1\t12/02/99\tbob\tRe: Lunch?",
        "remove\tmailbox page 1\t12/03/99\tBOB\tLunch?"},
       "CountMailboxPage1\nRemoveMailboxItemsMatching bob\nCountMailboxPage1\n"},
      // No client.
      {"NoClientExits3", "no-client", {"SendChat", "hi"}, "", 3, {}},
      // A script whose later line needs the client runs nothing without one.
      {"NoClientScriptRunsNothing", "no-client", {"run", "SCRIPT"}, "", 3, {},
       "CountLines \"a\"\nSendChat hi\n", {}, "line 2: SendChat needs the client"},
      {"NoClientAsJson", "no-client", {"--json", "SendChat", "hi"}, "", 3, {}, {}, {},
       "{\"status\": 3, \"error\": \"SendChat needs the client, and no client frame "
       "window is open\"}\n"},

      // One number syntax: decimal, a sign at most, nothing around it;
      // the wait limit alone takes a fraction.
      {"WaitLimitRefusesHex", "default", {"--wait-limit", "0x10", "GetScreenName"}, "", 2,
       {}, {}, {}, "--wait-limit takes seconds"},
      {"WaitLimitRefusesLeadingSpace", "default", {"--wait-limit", " 1", "GetScreenName"},
       "", 2, {}, {}, {}, "not \" 1\""},
      {"WaitLimitRefusesTrailingSpace", "default", {"--wait-limit", "1 ", "GetScreenName"},
       "", 2, {}},
      {"WaitLimitFractionWithoutWhole", "default",
       {"--wait-limit", ".5", "WaitForChatRoom", "Other Room"}, "", 1, {}, {}, {},
       "limit of 0.5 s"},
      // The room the practice client opens, as the user guide writes it.
      {"WaitForTheGuidesRoom", "default",
       {"--wait-limit", "5", "WaitForChatRoom", "Town Square - Lobby 1"}, "", 0, {}},
      // Flags are -1, 0, true or false; argument numbers count what is typed.
      {"FlagOneRefused", "chat-members", {"ListChatMembers", "1"}, "", 2, {}, {}, {},
       "ListChatMembers: argument 1 (includeOwnName) must be a flag"},
      {"FlagTrueTaken", "chat-members", {"ListChatMembers", "TRUE"},
       "Jo Smith\nTolvenarTester\nExactlySixteen16\nA Name Longer Th\n\n\n", 0, {}},

      // @PATH: LF and CR LF end lines, in texts and lists alike; a relative
      // path in a script is read from the script's folder.
      {"ScrollTextFileWithLfLines", "default", {"run", "SCRIPT"}, "", 0,
       {"chat\tTown Square - Lobby 1\tfirst line", "chat\tTown Square - Lobby 1\tsecond line"},
       "ScrollText @lines.txt\n", {}, {}, {{"lines.txt", "first line\nsecond line\n"}}},
      {"CountLinesFileWithLfLines", "default", {"run", "SCRIPT"}, "3\n", 0, {},
       "CountLines @lines.txt\n", {}, {}, {{"lines.txt", "a\nb\r\nc"}}},
      {"ListFileWithMixedLineEnds", "default", {"run", "SCRIPT"}, "(a), (b), (c)\n", 0, {},
       "JoinListInParentheses @list.txt\n", {}, {}, {{"list.txt", "a\r\nb\nc\n"}}},
      {"ScriptFolderFileMissing", "default", {"run", "SCRIPT"}, "", 2, {},
       "SendChat @elsewhere.txt\n", {}, "cannot read the file \"elsewhere.txt\"",
       {{"other.txt", "x"}}},
      {"FolderAsTextCannotBeRead", "default", {"SendChat", "@."}, "", 2, {}, {}, {},
       "cannot read the file \".\""},
      {"FolderAsScriptCannotBeRead", "default", {"run", "."}, "", 2, {}, {}, {},
       "cannot read the script \".\""},
      // Standard input.
      {"AtDashReadsStandardInput", "default", {"SendChat", "@-"}, "", 0,
       {"chat\tTown Square - Lobby 1\tpiped line"}, {}, "piped line"},
      {"AtDashReadOnce", "default", {"SwapText", "@-", "@-", "c"}, "", 2, {}, {}, "x",
       "it is read once"},
      {"AtDashNotInAScriptFromStandardInput", "default", {"run", "-"}, "", 2, {}, {},
       "SendChat @-\n", "it is read once"},
      {"ScriptFromStandardInputPastCtrlZ", "default", {"run", "-"}, "", 0,
       {"chat\tTown Square - Lobby 1\tbefore", "chat\tTown Square - Lobby 1\tafter"}, {},
       "SendChat before\r\n# \x1A\r\nSendChat after\r\n"},
      // One final line end of @- and @PATH is the pipe's or the file's,
      // not the text's; a list's lines each end an entry.
      {"AtDashDropsTheFinalLineEnd", "default", {"--json", "SendChat", "@-"},
       "{\"operation\": \"SendChat\", \"result\": null, \"arguments\": {\"text\": \"hi\"}, "
       "\"timedOut\": false, \"outcome\": \"done\", \"reason\": \"\"}\n",
       0, {"chat\tTown Square - Lobby 1\thi"}, {}, "hi\n"},
      {"AtDashDropsOneFinalCrLf", "default", {"CountLines", "@-"}, "2\n", 0, {}, {},
       "a\r\n\r\n"},
      {"AtPathDropsTheFinalLineEnd", "default", {"run", "SCRIPT"}, "2\n(a), ()\n", 0, {},
       "CountLines @lines.txt\nJoinListInParentheses @lines.txt\n", {}, {},
       {{"lines.txt", "a\n\n"}}},
      // Characters beyond the Basic Multilingual Plane stay whole when
      // moved or doubled; a lone surrogate (one unit of such a pair) is
      // U+FFFD in --json, which holds Unicode only.
      {"ReverseKeepsSurrogatePairs", "default", {"ReverseText", "a\xF0\x9F\x98\x80" "b"},
       "b\xF0\x9F\x98\x80" "a\n", 0, {}},
      {"DoubleLettersKeepsSurrogatePairs", "default",
       {"--json", "DoubleLetters", "\xF0\x9F\x98\x80"},
       "{\"operation\": \"DoubleLetters\", \"result\": \"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\", "
       "\"arguments\": {}, \"timedOut\": false, \"outcome\": \"done\", \"reason\": \"\"}\n",
       0, {}},
      {"LoneSurrogateInJsonIsReplacement", "default",
       {"--json", "GetCharAt", "\xF0\x9F\x98\x80", "1"},
       "{\"operation\": \"GetCharAt\", \"result\": \"\xEF\xBF\xBD\", \"arguments\": {}, "
       "\"timedOut\": false, \"outcome\": \"done\", \"reason\": \"\"}\n",
       0, {}},
      // --json: errors of tree are objects too, one a line.
      {"TreeAtNothingAsJson", "default", {"--json", "tree", "--at", "99999,99999"}, "", 2, {},
       {}, {}, "{\"status\": 2, \"error\": \"tree: no window of the client is under "
       "(99999,99999)\"}\n"},
      {"TreeSaveNowhereAsJson", "default",
       {"--json", "tree", "--save", "/nonexistent/x.json"}, "", 2, {}, {}, {},
       "{\"status\": 2, \"error\": \"tree: the snapshot file \\\"/nonexistent/x.json\\\" "
       "cannot be made\"}\n"},
      {"TreeWithoutClientAsJson", "no-client", {"--json", "tree"}, "", 3, {}, {}, {},
       "{\"status\": 3, \"error\": \"tree: no client frame window is open\"}\n"},
      // A NUL would cut the text short on its way to the client.
      {"NulInScriptTextRefused", "default", {"run", "SCRIPT"}, "", 2, {},
       "SendChat first\nSendChat \"a\0b\"\n"s, {}, "holds a NUL character"},
      {"NulFromStandardInputRefused", "default", {"SendChat", "@-"}, "", 2, {}, {},
       "a\0b"s, "argument 1 (text) holds a NUL character"},
      // Scripts as Windows PowerShell writes them.
      {"ScriptInUtf16LittleEndian", "default", {"run", "SCRIPT"}, "TolvenarTester\n", 0,
       {"chat\tTown Square - Lobby 1\twide"},
       Utf16("GetScreenName\r\nSendChat wide\r\n", false)},
      {"ScriptInUtf16BigEndian", "default", {"run", "SCRIPT"}, "TolvenarTester\n", 0, {},
       Utf16("GetScreenName\r\n", true)},
      // A huge mistyped name: answered at once, and not echoed whole.
      {"HugeUnknownNameCut", "default", {std::string(30000, 'x')}, "", 2, {}, {}, {},
       "...\" (30000 characters)"},
      // Errors under --json: one object with the status and the message.
      {"UsageErrorAsJson", "default", {"--json", "SendChatt", "hi"}, "", 2, {}, {}, {},
       "{\"status\": 2, \"error\": \"unknown operation \\\"SendChatt\\\"; did you mean "
       "SendChat?\", \"help\": \"tolvenar --help\"}\n"},
      // --status: a false flag or an empty text exits 4, as grep's "not found".
      {"StatusFalseFlagExits4", "default", {"--status", "FileExists", "no-such-file.tolvenar"},
       "false\n", 4, {}},
      {"StatusEmptyTextExits4", "default", {"--status", "GetTextBeforeColon", "no colon"},
       "\n", 4, {}},
      {"StatusFoundExits0", "default", {"--status", "GetScreenName"}, "TolvenarTester\n", 0, {}},
      {"StatusStopsTheScript", "default", {"--status", "run", "SCRIPT"}, "false\n", 4, {},
       "FileExists nothing.here\nSendChat never\n", {},
       "line 1: FileExists: the result was false"},
  };
  return cases;
}

// What a case's standard error must look like beside its status: nothing
// on success or on a single call's --status "nothing found"; a usage error is one line naming the problem
// and one pointing at help, or under --json one object. Empty when it does.
inline std::string ErrShapeProblem(const Case& c, const std::string& err) {
  if (!c.err.empty() && err.find(c.err) == std::string::npos) {
    return "standard error lacks: " + c.err;
  }
  const auto given = [&c](const char* option) {
    return std::find(c.args.begin(), c.args.end(), std::string(option)) != c.args.end();
  };
  const bool quietNothingFound = c.status == 4 && given("--status") && !given("run");
  if ((c.status == 0 || quietNothingFound) != err.empty()) return "standard error is wrong";
  if (c.status != 2) return "";
  bool json = false;
  for (const auto& a : c.args) json = json || a == "--json";
  std::size_t lines = 0;
  for (char ch : err) lines += ch == '\n';
  if (json) {
    return err.rfind("{\"status\": 2, \"error\": ", 0) == 0 && lines == 1
               ? "" : "not one JSON object";
  }
  if (lines != 2 || err.rfind("tolvenar: ", 0) != 0) return "not two lines";
  return err.find("\nTry 'tolvenar ") != std::string::npos ? "" : "no pointer at help";
}

// `tolvenar tree` against scenarios with look-alikes: the lines it marks,
// each without its indent and handle, in tree order.
struct TreeCase {
  const char* scenario;
  std::vector<std::string> marked;
};

inline const std::vector<TreeCase>& TreeCases() {
  static const std::vector<TreeCase> cases = {
      // A room's caption without its controls and three of a room's four
      // controls come before the room; the second is what an open mail
      // looks like (one "RICHCNTL", no combo box).
      {"decoys-first",
       {"AOL Child \"Welcome, TolvenarTester!\"  <- Welcome window (GetScreenName)",
        "AOL Child \"Buddy List\"  <- FindOpenMail",
        "AOL Child \"Town Square - Lobby 1\"  <- FindChatRoom"}},
      // An instant message caption holding "Instant Message" from its
      // fourth character comes first.
      {"im",
       {"AOL Child \"Welcome, TolvenarTester!\"  <- Welcome window (GetScreenName)",
        "AOL Child \"Town Square - Lobby 1\"  <- FindChatRoom",
        "AOL Child \"Instant Message From: Bob\"  <- FindImWindow"}},
      // Two open mails: the first is taken.
      {"mail",
       {"AOL Child \"Welcome, TolvenarTester!\"  <- Welcome window (GetScreenName)",
        "AOL Child \"Town Square - Lobby 1\"  <- FindChatRoom",
        "AOL Child \"Lunch\"  <- FindOpenMail"}},
      // Mailboxes without a page or without a tab control, and windows
      // captioned like the saved-mail window's neighbours, come first.
      {"mailbox",
       {"AOL Child \"Welcome, TolvenarTester!\"  <- Welcome window (GetScreenName)",
        "AOL Child \"Town Square - Lobby 1\"  <- FindChatRoom",
        "AOL Child \"TolvenarTester's Online Mailbox\"  <- FindMailbox",
        "AOL Child \"Incoming/Saved Mail\"  <- saved-mail window (CountSavedMail)"}},
      {"message-dialog",
       {"AOL Child \"Welcome, TolvenarTester!\"  <- Welcome window (GetScreenName)",
        "AOL Child \"Town Square - Lobby 1\"  <- FindChatRoom",
        "#32770 \"America Online\"  <- message dialog"}},
  };
  return cases;
}

// The lines of a tree that carry a mark, without indent and handle.
inline std::vector<std::string> MarkedLines(const std::string& tree) {
  std::vector<std::string> marked;
  std::size_t start = 0;
  while (start < tree.size()) {
    std::size_t end = tree.find('\n', start);
    if (end == std::string::npos) end = tree.size();
    std::string line = tree.substr(start, end - start);
    start = end + 1;
    if (line.find("  <- ") == std::string::npos) continue;
    line.erase(0, line.find_first_not_of(' '));
    line.erase(0, line.find(' ') + 1);
    marked.push_back(line);
  }
  return marked;
}

}  // namespace frontend_cases
