// Commands run through the console front end against the practice client:
// what each prints, its exit status and what reaches the client. Played
// on the simulated desktop (--practice) and through tolvenar.exe under
// Wine, with the same results.
#pragma once

#include <string>
#include <vector>

namespace frontend_cases {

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
};

inline const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // One per area.
      {"SendChatPostsTheLine", "default", {"sendchat", "h\xC3\xA9llo there"}, "", 0,
       {"chat\tTown Square - Lobby 1\th\xC3\xA9llo there"}},
      {"ScreenNameReadsWelcome", "default", {"GetScreenName"}, "TolvenarTester\n", 0, {}},
      {"ReplaceTextByReference", "default",
       {"--json", "ReplaceText", "One fish, two FISH", "fish", "cat"},
       "{\"operation\": \"ReplaceText\", \"result\": \"One cat, two cat\", "
       "\"arguments\": {\"text\": \"One cat, two cat\"}, \"timedOut\": false}\n",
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
      // The areas with scenarios of their own.
      {"ChatMembersPrinted", "chat-members", {"ListChatMembers", "0"},
       "Jo Smith\nExactlySixteen16\nA Name Longer Th\n\n\n", 0, {}},
      {"LastImMessageRead", "im", {"GetLastImMessage"}, "see you\n", 0, {}},
      {"SendImThroughItsWindow", "im", {"SendIm", "Bob", "hello"}, "", 0,
       {"keyword\t\taol://9293:Bob", "im\tBob\thello"}},
      {"ScreenNameCheckByReference", "mail",
       {"--json", "CheckScreenNameByMail", "Nobody  Here"},
       "{\"operation\": \"CheckScreenNameByMail\", \"result\": false, "
       "\"arguments\": {\"screenName\": \"NobodyHere\"}, \"timedOut\": false}\n",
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
  };
  return cases;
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
