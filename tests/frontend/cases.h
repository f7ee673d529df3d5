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
      // No client.
      {"NoClientExits3", "no-client", {"SendChat", "hi"}, "", 3, {}},
  };
  return cases;
}

}  // namespace frontend_cases
