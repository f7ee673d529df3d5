// The console front end's parser, help, tree, trace and wait limit.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "client/client.h"
#include "client/wait.h"
#include "platform/file_rules.h"
#include "platform/forms/forms.h"
#include "platform/sim/sim.h"
#include "tests/frontend/cases.h"
#include "tests/frontend/fixture.h"

// The case tables here are laid out by hand, a row a case.
// clang-format off

namespace {

using namespace std::string_literals;
using frontend::Kind;
using frontend_testing::Practice;

// A table of the front end's own, for what no library operation shows
// today: a wait that never ends, and 16-bit and flag arguments.
const frontend::Table& FixtureTable() {
  static const frontend::Table table = [] {
    frontend::Table t = frontend::Library();
    t.areas.push_back({"fixture", 1000, "Fixture"});
    t.operations.push_back(
        {"fixture", "WaitForNothing", "Waits for a window that never comes.",
         frontend::Result::None, frontend::Needs::Client, {},
         [](std::vector<frontend::Slot>&) {
           tolvenar::wait::Operation operation;
           tolvenar::wait::Until([] { return false; });
           return frontend::Value{};
         }});
    t.operations.push_back(
        {"fixture", "RunOutOfMemory", "Fails to allocate, half way through.",
         frontend::Result::Text, frontend::Needs::Nothing, {},
         [](std::vector<frontend::Slot>&) -> frontend::Value { throw std::bad_alloc(); }});
    t.operations.push_back(
        {"fixture", "EchoNumbers", "Prints its 16-bit number and flag.",
         frontend::Result::Text, frontend::Needs::Nothing,
         {{Kind::Int16, "count", "a count"}, {Kind::Flag, "flag", "a flag"}},
         [](std::vector<frontend::Slot>& s) {
           return frontend::Value{
               *frontend::FromUtf8(std::to_string(s[0].int16) + " " +
                                   std::to_string(s[1].int16)),
               0};
         }});
    t.operations.push_back(
        {"fixture", "EchoWaitLimit", "Prints the wait limit in milliseconds.",
         frontend::Result::Int32, frontend::Needs::Nothing, {},
         [](std::vector<frontend::Slot>&) {
           return frontend::Value{{}, tolvenar::GetWaitLimit()};
         }});
    // More boxes of each kind than any row of the library takes.
    t.operations.push_back(
        {"fixture", "FillFourLists", "Joins three texts into each of four lists.",
         frontend::Result::None, frontend::Needs::Nothing,
         {{Kind::FillList, "first", "a list"}, {Kind::FillList, "second", "a list"},
          {Kind::FillList, "third", "a list"}, {Kind::FillList, "fourth", "a list"},
          {Kind::TextBoxIn, "a", "a text"}, {Kind::TextBoxIn, "b", "a text"},
          {Kind::TextBoxIn, "c", "a text"}, {Kind::ComboIn, "x", "entries"},
          {Kind::ComboIn, "y", "entries"}, {Kind::ComboIn, "z", "entries"}},
         [](std::vector<frontend::Slot>& s) {
           std::u16string joined;
           for (std::size_t i = 4; i < 7; ++i) joined += s[i].textBox->Text();
           for (std::size_t i = 7; i < 10; ++i) joined += s[i].combo->List(0);
           for (std::size_t i = 0; i < 4; ++i) {
             s[i].list->AddItem(joined + static_cast<char16_t>(u'1' + i));
           }
           return frontend::Value{};
         }});
    t.operations.push_back(
        {"fixture", "RenameFrame", "Sets the client frame's caption.",
         frontend::Result::None, frontend::Needs::Client, {},
         [](std::vector<frontend::Slot>&) {
           win::SetWindowTextA(win::FindWindowA("AOL Frame25", nullptr), "Renamed");
           return frontend::Value{};
         }});
    return t;
  }();
  return table;
}

TEST(FrontEndNumbers, RangesAndFlags) {
  struct Row {
    std::string count, flag;
    int status;
    std::string out;
  };
  // The accepted rows include both ends of the 16-bit range, -32768 and 32767, and the refused
  // ones the first number past each end. The output shows the value parsed, not the text typed:
  // 007 prints 7 and -0 prints 0.
  const std::vector<Row> rows = {
      {"32767", "-1", 0, "32767 -1\n"},  {"-32768", "0", 0, "-32768 0\n"},
      {"5", "true", 0, "5 -1\n"},       {"5", "FALSE", 0, "5 0\n"},
      {"+5", "-0", 0, "5 0\n"},         {"007", "0", 0, "7 0\n"},
      // A flag is -1 or 0, true or false: nothing else is taken for one.
      {"5", "1", 2, ""},                {"5", "7", 2, ""},
      {"5", "-2", 2, ""},               {"1", "yes", 2, ""},
      {"1", "40000", 2, ""},
      {"32768", "0", 2, ""},            {"-32769", "0", 2, ""},
      {"12x", "0", 2, ""},              {"", "0", 2, ""},
      // One syntax for every number: no hex, blanks or exponents.
      {"0x10", "0", 2, ""},             {" 5", "0", 2, ""},
      {"5 ", "0", 2, ""},               {"1e3", "0", 2, ""},
      {"+", "0", 2, ""},                {"5.0", "0", 2, ""},
  };
  for (const Row& row : rows) {
    const auto run = Practice("default", {"EchoNumbers", row.count, row.flag}, FixtureTable());
    EXPECT_EQ(run.status, row.status) << row.count << " " << row.flag;
    EXPECT_EQ(run.out, row.out) << row.count << " " << row.flag;
    // A refused argument must be named on the first line and followed by the hint for this very
    // operation. The output column is empty for these rows, so the operation must not have run.
    if (row.status == 2) {
      EXPECT_NE(run.err.find("EchoNumbers: argument"), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("\nTry 'tolvenar help EchoNumbers' for its arguments.\n"),
                std::string::npos) << run.err;
    }
  }
}

// Numbers the library takes by const reference, in their order. (Under
// Wine another process's menu bar cannot be read, so this stays here.)
TEST(FrontEndNumbers, ConstReferenceNumbersKeepTheirOrder) {
  auto run = Practice("default", {"RunMenuItemByPosition", "1", "0"});
  // The same two numbers in either order pick different menu entries, 201 for 1 then 0 and 102 for
  // 0 then 1. Passing them on swapped would therefore fail both halves.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.transcript, std::vector<std::string>{"menu\t201\tCu&t"});
  run = Practice("default", {"RunMenuItemByPosition", "0", "1"});
  EXPECT_EQ(run.transcript, std::vector<std::string>{"menu\t102\t&Open..."});
}

TEST(FrontEndUsage, MessagesNameTheProblem) {
  struct Row {
    std::vector<std::string> args;
    std::string says;
  };
  // The byte E9 opens a three-byte sequence in UTF-8, and the newline after it cannot continue
  // one, so the file does not decode.
  const auto notUtf8 = frontend_testing::TemporaryFile("latin1.txt", "caf\xE9\n");
  // Numbers sit just past their limits: 2147483648 is one more than a signed 32-bit number holds,
  // and 4294967296 is 2 to the 32nd, which would become 0 if it were cut to 32 bits instead of
  // refused.
  const std::vector<Row> rows = {
      {{"SendChatt", "x"}, "did you mean SendChat?"},
      {{"SendChat"}, "SendChat takes 1 argument, given 0"},
      {{"GetLine", "a", "b", "c"}, "GetLine takes 2 arguments, given 3"},
      {{"GetLine", "text", "2147483648"}, "argument 2 (n) must be a whole number"},
      {{"SendChat", "@" + notUtf8.string()}, "is not UTF-8 text"},
      {{"SendChat", "@/no/such/file"}, "cannot read the file"},
      {{"--wait-limit", "-1", "GetScreenName"}, "--wait-limit takes seconds"},
      {{"--bogus", "GetScreenName"}, "unknown option"},
      {{"ChooseToolbarPopupItem", "3", "40,down"}, "argument 2 (keys) must be numbers"},
      {{"ChooseToolbarPopupItem", "3", "4294967296"}, "argument 2 (keys) must be numbers"},
      {{"GetMailErrorName", "2147483648"}, "argument 1 (n) must be a whole number"},
      {{"ListChatMembers"}, "ListChatMembers takes 1 argument, given 0"},
      // The box the front end gives is not counted among the arguments.
      {{"ListChatMembers", "maybe"}, "ListChatMembers: argument 1 (includeOwnName) must be"},
      {{"LoadListPair", "@/no/such/file"}, "cannot read the file"},
      {{}, "no operation given"},
      {{"help", "a", "b"}, "help takes at most one operation"},
      {{"tree", "x"}, "tree: the window must be a handle"},
      {{"run"}, "run takes one script file"},
  };
  for (const Row& row : rows) {
    const auto run = Practice("default", row.args);
    // Status 2 goes with an empty transcript: the mistake is found before anything reaches the
    // client.
    EXPECT_EQ(run.status, 2) << row.says;
    EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
    EXPECT_TRUE(run.transcript.empty()) << row.says;
    // One line naming the problem, one pointing at help.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    EXPECT_NE(run.err.find("\nTry 'tolvenar "), std::string::npos) << run.err;
  }
  std::filesystem::remove(notUtf8);
}

// The second line points at the help that explains the mistake.
TEST(FrontEndUsage, PointsAtTheHelpThatExplains) {
  // The general hint is for mistakes that leave no known operation to point at: a misspelt name,
  // an unknown option or an empty command line.
  const std::string general = frontend::UsageHint();
  const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
      {{"GetLine", "a"}, "Try 'tolvenar help GetLine' for its arguments.\n"},
      {{"sendchat", "a", "b"}, "Try 'tolvenar help SendChat' for its arguments.\n"},
      {{"run"}, "Try 'tolvenar help run' for its arguments.\n"},
      {{"tree", "x"}, "Try 'tolvenar help tree' for its arguments.\n"},
      {{"SendChatt"}, general},
      {{"--bogus"}, general},
      {{}, general},
  };
  for (const auto& [args, second] : rows) {
    const auto run = Practice("default", args);
    EXPECT_EQ(run.status, 2);
    // Without a newline, find gives npos, and npos + 1 wraps to 0, so the next check would compare
    // the whole message. Stopping here gives the clearer failure.
    ASSERT_NE(run.err.find('\n'), std::string::npos) << run.err;
    // Compares everything after the first newline, so the hint must also be the last thing
    // written.
    EXPECT_EQ(run.err.substr(run.err.find('\n') + 1), second) << run.err;
  }
}

TEST(FrontEndUsage, HelpOptionsPrintTheUsage) {
  for (const std::string ask : {"--help", "-h", "/?"}) {
    const auto run = Practice("default", {"--trace", ask});
    EXPECT_EQ(run.status, 0) << ask;
    EXPECT_EQ(run.out, frontend::UsageText()) << ask;
    EXPECT_EQ(run.err, "") << ask;
  }
  // The usage names every command and, in the Linux build, the practice
  // client's options.
  for (const char* named : {"       tolvenar [--json] watch [SECONDS]\n",
                            "help [OPERATION | run | tree | watch]\n",
                            "\n  --practice SCENARIO ", "\n  --practice-snapshot FILE "}) {
    EXPECT_NE(frontend::UsageText().find(named), std::string::npos) << named;
  }
  // After the operation's name it is the operation's text.
  const auto run = Practice("default", {"SendChat", "--help"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.transcript, std::vector<std::string>{"chat\tTown Square - Lobby 1\t--help"});
}

TEST(FrontEndHelp, RunAndTreeExplained) {
  // The topic is found whatever its case, as RUN shows. The second column is a phrase that must
  // appear somewhere in the text, so the rest of the wording can change freely.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"run", "script's folder"}, {"RUN", "Run only scripts"}, {"tree", "window tree"},
      {"help", "every operation"}};
  for (const auto& [topic, says] : rows) {
    const auto run = Practice("default", {"help", topic});
    EXPECT_EQ(run.status, 0) << topic;
    EXPECT_NE(run.out.find(says), std::string::npos) << run.out;
  }
}

TEST(FrontEndJson, HelpAndVersion) {
  auto run = Practice("default", {"--json", "help", "CountLines"});
  EXPECT_EQ(run.status, 0);
  // The object is compared as one string, so the order of its keys and the blanks after colons and
  // commas are part of what is fixed here, down to the single newline at the end.
  EXPECT_EQ(run.out,
            "{\"name\": \"CountLines\", \"area\": \"Text styling\", \"summary\": \"The "
            "number of lines: 0 for the empty text, else carriage returns plus 1.\", "
            "\"arguments\": [{\"name\": \"text\", \"kind\": \"Text\", \"typed\": true, "
            "\"byReference\": false, \"what\": \"the text\"}], \"result\": \"Int32\", "
            "\"needsClient\": false, \"libraryOnly\": false}\n");
  run = Practice("default", {"--json", "help"});
  // Calling rfind with position 0 can match only at the start, so this asks for a prefix. The next
  // check allows one newline in all, which keeps the whole table on one line for a reader that
  // takes an object per line.
  EXPECT_EQ(run.out.rfind("{\"usage\": \"usage: tolvenar", 0), 0u) << run.out.substr(0, 80);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
  EXPECT_NE(run.out.find("{\"name\": \"ListChatMembers\", \"area\": \"Chat room\""),
            std::string::npos);
  EXPECT_NE(run.out.find("{\"name\": \"list\", \"kind\": \"FillList\", \"typed\": false"),
            std::string::npos);
  run = Practice("default", {"--json", "help", "tree"});
  EXPECT_EQ(run.out.rfind("{\"name\": \"tree\", \"help\": \"tree [--json]", 0), 0u) << run.out;
  // --json may stand after --version, and shapes an option's own error.
  run = Practice("default", {"--version", "--json"});
  EXPECT_EQ(run.out, "{\"program\": \"tolvenar\", \"version\": \"1.0\"}\n");
  // The bad option comes before --json, so the choice of shape cannot wait for the options to be
  // read in order.
  run = Practice("default", {"--bogus", "--json", "GetScreenName"});
  EXPECT_EQ(run.status, 2);
  // The hint that plain output prints as its second line becomes the help member, and the quotes
  // around the option's name are escaped.
  EXPECT_EQ(run.err, "{\"status\": 2, \"error\": \"unknown option \\\"--bogus\\\"\", "
                     "\"help\": \"tolvenar --help\"}\n");
}

TEST(FrontEndJson, RunTimeErrorsAreObjects) {
  auto run = Practice("default", {"--json", "--wait-limit", "0.2", "WaitForNothing"},
                      FixtureTable());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "{\"status\": 1, \"outcome\": \"timed-out\", \"error\": \"WaitForNothing: waited for the client "
                     "until the limit of 0.2 s without an answer\"}\n");
  const auto script = frontend_testing::TemporaryFile("json-bad.txt", "SendChat a\nGetLine x y\n");
  run = Practice("default", {"--json", "run", script.string()});
  std::filesystem::remove(script);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "{\"status\": 2, \"error\": \"run: line 2: GetLine: argument 2 (n) must "
                     "be a whole number from -2147483648 to 2147483647, not \\\"y\\\"\", "
                     "\"help\": \"tolvenar help GetLine\"}\n");
}

// Whatever an operation throws ends the call as failed, with its message
// and the empty result; the next line of a script is not run.
TEST(FrontEndFailure, AThrowEndsTheCallNotTheProgram) {
  auto run = Practice("default", {"--json", "RunOutOfMemory"}, FixtureTable());
  EXPECT_EQ(run.status, frontend::kFailed);
  EXPECT_NE(run.out.find("\"result\": \"\", "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"outcome\": \"failed\""), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("RunOutOfMemory: failed: Tolvenar could not finish the call. "
                         "(out of memory)"),
            std::string::npos)
      << run.err;
  const auto script = frontend_testing::TemporaryFile("throws.txt", "RunOutOfMemory\nSendChat after\n");
  run = Practice("default", {"run", script.string()}, FixtureTable());
  std::filesystem::remove(script);
  EXPECT_EQ(run.status, frontend::kFailed);
  EXPECT_NE(run.err.find("line 1: RunOutOfMemory: failed"), std::string::npos) << run.err;
  EXPECT_TRUE(run.transcript.empty());
}

// A mistyped name gets its close names; a huge one gets none, at once,
// and is not echoed whole.
TEST(FrontEndUsage, CloseNamesAndHugeNames) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"SendChatt", "SendChat"}, {"sendcht", "SendChat"}, {"GetScreenNam", "GetScreenName"},
      {"WaitForChatRoomm", "WaitForChatRoom"}};
  for (const auto& [typed, first] : rows) {
    // The closest name must come first in the list; later entries are not checked. The typed name
    // may differ in case as well as in letters, as sendcht does.
    const auto close = frontend::ClosestNames(frontend::Library(), typed);
    ASSERT_FALSE(close.empty()) << typed;
    EXPECT_EQ(close[0], first) << typed;
  }
  // 1 << 20 is 1048576 characters, the number the message must give in place of the full name. The
  // bound of 400 on the error text fails if the name is echoed whole.
  const std::string huge(1 << 20, 'q');
  EXPECT_TRUE(frontend::ClosestNames(frontend::Library(), huge).empty());
  const auto run = Practice("default", {huge});
  EXPECT_EQ(run.status, 2);
  EXPECT_LT(run.err.size(), 400u);
  EXPECT_NE(run.err.find("(1048576 characters)"), std::string::npos) << run.err;
  // The same bound holds for an argument: a number a million digits long is refused without being
  // repeated.
  const auto number = Practice("default", {"GetLine", "a", std::string(1 << 20, '7')});
  EXPECT_LT(number.err.size(), 400u);
}

// @- in a script read from a file reads standard input.
TEST(FrontEndScript, AtDashInAScriptFile) {
  const auto script = frontend_testing::TemporaryFile("at-dash.txt", "SendChat @-\n");
  // The fourth argument stands for standard input. The script itself comes from a file, so the
  // pipe is still unread when its line asks for it.
  const auto run = Practice("default", {"run", script.string()}, frontend::Library(),
                            std::string("from the pipe"));
  std::filesystem::remove(script);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.transcript,
            std::vector<std::string>{"chat\tTown Square - Lobby 1\tfrom the pipe"});
}

// A device is never opened: a port would block the console for ever, NUL
// would read as an empty script. The message says why.
TEST(FrontEndFiles, DeviceNamesAreRefusedWhereverAPathIsTaken) {
  const std::vector<std::vector<std::string>> rows = {
      {"run", "COM1"},           {"run", "com1.txt"},
      {"run", "NUL.txt"},        {"SendChat", "@COM1"},
      {"SendChat", "@sub/aux"},  {"LoadListPair", "@lpt1.txt"},
      {"tree", "--save", "aux.snap"},
  };
  for (const auto& args : rows) {
    const auto run = Practice("default", args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_NE(run.err.find("is the name of a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 "
                           "to LPT9), not of a file"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.transcript.empty()) << args.back();
  }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run", "\\\\.\\pipe\\script"},
        std::vector<std::string>{"SendChat", "@//./COM1"}}) {
    const auto run = Practice("default", args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_NE(run.err.find("is in the system's device namespace"), std::string::npos) << run.err;
  }
}

// A file larger than any text or script is refused whole, with the reason.
TEST(FrontEndFiles, AFileOverTheReadLimitIsRefusedWithItsReason) {
  const auto big = frontend_testing::TemporaryFile("big.txt", "hello\n");
  std::filesystem::resize_file(big, file_rules::kReadLimit + 1);
  EXPECT_FALSE(frontend::ReadWholeFile(big.u16string()));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"SendChat", "@" + big.string()},
        std::vector<std::string>{"run", big.string()}}) {
    const auto run = Practice("default", args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("it holds more than 64 MB, the most Tolvenar reads from one file"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.transcript.empty());
  }
  std::filesystem::remove(big);
  const std::string endless(file_rules::kReadLimit + 1, 'y');
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"SendChat", "@-"}, std::vector<std::string>{"run", "-"}}) {
    const auto run = Practice("default", args, frontend::Library(), endless);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("standard input: it holds more than 64 MB"), std::string::npos)
        << run.err.substr(0, 300);
    EXPECT_TRUE(run.transcript.empty());
  }
  const auto missing = Practice("default", {"SendChat", "@/no/such/file"});
  EXPECT_NE(missing.err.find("cannot read the file \"/no/such/file\": No such file or directory"),
            std::string::npos)
      << missing.err;
}

// The list loaders read fields, not lines, and their help says so.
TEST(FrontEndFiles, TheListLoadersHelpSaysACommaSplitsAnEntry) {
  for (const char* name : {"LoadList", "LoadCombo", "LoadListPair"}) {
    const auto run = Practice("default", {"help", name});
    EXPECT_NE(run.out.find("a comma splits one"), std::string::npos) << run.out;
  }
}

TEST(FrontEndFiles, FoldersAndMissingFilesAreNotRead) {
  // A folder and a missing file both give no value, which differs from the empty text that an
  // empty file would give.
  EXPECT_FALSE(frontend::ReadWholeFile(std::filesystem::temp_directory_path().u16string()));
  EXPECT_FALSE(frontend::ReadWholeFile(u"/no/such/file"));
  // The s suffix makes a string with its length, so the zero byte is content; a plain literal
  // would end after the a. A text-mode read on Windows would stop at 1A and turn CR LF into LF, so
  // this holds the reader to binary.
  const auto file = frontend_testing::TemporaryFile("bytes.bin", "a\0\x1A\r\nb"s);
  EXPECT_EQ(frontend::ReadWholeFile(file.u16string()), std::optional<std::string>("a\0\x1A\r\nb"s));
  std::filesystem::remove(file);
}

TEST(FrontEndText, DecodingAndLineEnds) {
  using frontend::DecodeText;
  // The byte order mark picks the decoding and is not part of the text: EF BB BF for UTF-8 here,
  // then FF FE for little-endian and FE FF for big-endian UTF-16.
  EXPECT_EQ(DecodeText("\xEF\xBB\xBFh\xC3\xA9"), std::optional<std::u16string>(u"h\u00E9"));
  EXPECT_EQ(DecodeText("\xFF\xFEh\0\xE9\0"s), std::optional<std::u16string>(u"h\u00E9"));
  // The units D83D and DE00 form one surrogate pair: 3D times 400 plus 200, plus 10000, all in
  // hexadecimal, is 1F600.
  EXPECT_EQ(DecodeText("\xFE\xFF\xD8\x3D\xDE\x00"s), std::optional<std::u16string>(u"\U0001F600"));
  EXPECT_FALSE(DecodeText("\xFF\xFEh"));                 // odd length
  EXPECT_FALSE(DecodeText("\xFF\xFE\x3D\xD8"));           // a lone surrogate
  EXPECT_FALSE(DecodeText("\xFF\xFE\x00\xDE\x3D\xD8"s)); // a pair the wrong way round
  // With no byte order mark the bytes must be UTF-8; there is no falling back to a code page.
  EXPECT_FALSE(DecodeText("caf\xE9"));
  // Only a line feed with no carriage return before it gains one, so text that is already
  // converted passes through unchanged. A carriage return alone stays as it is, and so does the
  // first of the two in the last row.
  const std::vector<std::pair<std::u16string, std::u16string>> ends = {
      {u"a\nb", u"a\r\nb"}, {u"a\r\nb", u"a\r\nb"}, {u"\n\n", u"\r\n\r\n"},
      {u"a\rb", u"a\rb"},    {u"", u""},                {u"a\r\r\n", u"a\r\r\n"}};
  for (const auto& [given, wanted] : ends) {
    EXPECT_EQ(frontend::WithCrLfLineEnds(given), wanted) << frontend::Utf8(given);
  }
}

TEST(FrontEndWaitLimit, ExitsOneWithinTheLimit) {
  const auto run = Practice("default", {"--wait-limit", "0.5", "WaitForNothing"},
                            FixtureTable());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("WaitForNothing"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("0.5 s"), std::string::npos) << run.err;
  // The clock moved by the limit and the client's own two seconds after.
  EXPECT_GE(win::sim::NowMs(), 500u);
  // Checks the simulated clock's reading and not a difference, so it counts on the clock starting
  // near zero for the run. Half a second and the two seconds after make about 2500, inside the
  // bound.
  EXPECT_LT(win::sim::NowMs(), 3'000u);
}

// Library operations whose wait never ends here: a room that never opens,
// an icon that opens no popup menu.
TEST(FrontEndWaitLimit, LibraryWaitsEndAtTheLimit) {
  const std::vector<std::vector<std::string>> commands = {
      {"WaitForChatRoom", "Other Room"}, {"ChooseToolbarPopupItem", "1", "40"}};
  for (const auto& command : commands) {
    // The options go in front of the command's words, since what follows an operation's name is
    // taken as its arguments.
    std::vector<std::string> args = {"--json", "--wait-limit", "0.5"};
    args.insert(args.end(), command.begin(), command.end());
    const auto run = Practice("default", args);
    EXPECT_EQ(run.status, 1) << command[0];
    // A command that fails at the limit still prints its answer object on the output, while the
    // reason goes to the error stream; both are checked.
    EXPECT_NE(run.out.find("\"timedOut\": true"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(command[0] + ": waited"), std::string::npos) << run.err;
    // The limit, then the client's own two seconds after the command.
    EXPECT_GE(win::sim::NowMs(), 2'500u) << command[0];
    EXPECT_LT(win::sim::NowMs(), 3'500u) << command[0];
    EXPECT_TRUE(run.transcript.empty()) << command[0];
  }
}

// Seconds to milliseconds. 0 waits for ever, so a positive limit too
// small to round to a millisecond must still end: it is 1 ms.
TEST(FrontEndWaitLimit, SecondsBecomeMilliseconds) {
  // Halves round up: 0.0025 s is 2.5 ms and gives 3, where rounding to even would give 2. At the
  // top, 2147483.6474 s is 2147483647.4 ms and rounds down to the largest signed 32-bit number.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"0", "0"},          {"-0", "0"},           {"0.0004", "1"},
      {"0.0000001", "1"},  {"0.0000000000000000000000001", "1"},
      {"0.0005", "1"},     {"0.0015", "2"},       {"0.0025", "3"},
      {"2.5", "2500"},     {".5", "500"},         {"2.", "2000"},
      {"+2", "2000"},      {"007", "7000"},       {"2147483.647", "2147483647"},
      {"2147483.6474", "2147483647"},             {"0000000000000000001", "1000"},
  };
  for (const auto& [seconds, milliseconds] : rows) {
    const auto run = Practice("default", {"--wait-limit", seconds, "EchoWaitLimit"},
                              FixtureTable());
    EXPECT_EQ(run.status, 0) << seconds << ": " << run.err;
    EXPECT_EQ(run.out, milliseconds + "\n") << seconds;
  }
}

// The wait limit is written as every other number is, with a fraction
// allowed; anything else is refused before anything runs.
TEST(FrontEndWaitLimit, RefusedLikeOtherNumbers) {
  // 2147483.6475 s is 2147483647.5 ms, which would round up to 2147483648, one too many for a
  // signed 32-bit number. Together with the accepted 2147483.6474 it pins the edge to a tenth of a
  // microsecond's step in the input.
  for (const std::string seconds :
       {"0x10", " 1", "1 ", "1e3", "1e-300", "inf", "nan", "-1", "-0.5", "", ".", "+",
        "1,5", "2147483.6475", "2147484", "99999999999999999999"}) {
    const auto run = Practice("default", {"--wait-limit", seconds, "EchoWaitLimit"},
                              FixtureTable());
    EXPECT_EQ(run.status, 2) << "\"" << seconds << "\"";
    // EchoWaitLimit would print a number if it ran, so empty output shows the command stopped at
    // the option.
    EXPECT_EQ(run.out, "") << seconds;
    EXPECT_NE(run.err.find("--wait-limit takes seconds"), std::string::npos) << run.err;
  }
}

// After a run that reached the limit, the next run's answer is its own.
TEST(FrontEndWaitLimit, TimedOutIsTheLastOperationsAlone) {
  auto run = Practice("default", {"--json", "--wait-limit", "0.5", "WaitForChatRoom",
                                  "Other Room"});
  ASSERT_EQ(run.status, 1);
  // Makes sure the flag really was left set. Without that, the checks on the second run would pass
  // even if nothing cleared it.
  ASSERT_TRUE(tolvenar::LastWaitTimedOut());
  // CountLines does not need the client, so the false it reports has to come from the flag being
  // cleared for each operation and not from a newer wait that went well.
  run = Practice("default", {"--json", "CountLines", "ab"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"timedOut\": false"), std::string::npos) << run.out;
  EXPECT_FALSE(tolvenar::LastWaitTimedOut());
}

// The client's process ends right after the operation's click: the
// operation's wait ends at once, and the front end says why.
TEST(FrontEndWaitLimit, AClientThatGoesAwayAfterTheClickEndsTheCallAtOnce) {
  frontend_testing::Run run;
  frontend::Io io;
  io.out = [&](const std::string& s) { run.out += s; };
  io.err = [&](const std::string& s) { run.err += s; };
  io.readFile = frontend::ReadWholeFile;
  io.readStandardInput = [] { return std::optional<std::string>(); };
  bool clicked = false;
  std::uint64_t clickedAt = 0;
  std::uint64_t finishedAt = 0;
  // Before each call: once the click on the toolbar's mail icon has been
  // made, the client ends.
  std::function<void(const win::sim::Call&)> watch;
  io.started = [&](const frontend::Operation&) {
    win::sim::StartCallRecord();
    watch = [&](const win::sim::Call& call) {
      if (clicked) {
        win::sim::EndProcess(win::sim::WindowThread(win::FindWindowA("AOL Frame25", nullptr)));
        clickedAt = win::sim::NowMs();
        return;
      }
      clicked = call.routine == "PostMessageA" && call.message == win::WM_LBUTTONUP;
      win::sim::BeforeRecordedCall(1, watch);
    };
    win::sim::BeforeRecordedCall(1, watch);
  };
  io.finished = [&] {
    finishedAt = win::sim::NowMs();
    win::sim::BeforeRecordedCall(0, {});
    win::sim::StopCallRecord();
  };
  run.status = frontend::RunPractice("mail", frontend_testing::Wide({"SendMail", "Bob", "Lunch",
                                                                     "at noon"}),
                                     io, frontend::Library());
  ASSERT_TRUE(clicked);
  EXPECT_EQ(run.status, frontend::kClientGone) << run.err;
  EXPECT_NE(run.err.find("SendMail: the client went away"), std::string::npos) << run.err;
  EXPECT_LT(finishedAt - clickedAt, 1'000u);
}

TEST(FrontEndWaitLimit, JsonSaysTimedOut) {
  const auto run = Practice("default", {"--json", "--wait-limit", "0.2", "WaitForNothing"},
                            FixtureTable());
  EXPECT_EQ(run.status, 1);
  // The answer object is printed although the operation failed, so a caller that reads only the
  // output can tell a time-out apart.
  EXPECT_NE(run.out.find("\"timedOut\": true"), std::string::npos) << run.out;
}

TEST(FrontEndScript, StopsAtTheLineThatFails) {
  const auto script = frontend_testing::TemporaryFile(
      "stops.txt", "SendChat one\nWaitForNothing\nSendChat three\n");
  const auto run = Practice("default", {"--wait-limit", "1", "run", script.string()},
                            FixtureTable());
  std::filesystem::remove(script);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("line 2: WaitForNothing"), std::string::npos) << run.err;
  // The first line was carried out and stays done; the third was never sent. A failure while
  // running undoes nothing, it only stops the lines that follow.
  EXPECT_EQ(run.transcript,
            std::vector<std::string>{"chat\tTown Square - Lobby 1\tone"});
}

TEST(FrontEndScript, BadLineNamesItsNumber) {
  const auto script = frontend_testing::TemporaryFile(
      "bad.txt", "# first\n\nSendChat one\nGetCaption x\n");
  const auto run = Practice("default", {"run", script.string()});
  std::filesystem::remove(script);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line 4:"), std::string::npos) << run.err;
  EXPECT_TRUE(run.transcript.empty());
}

TEST(FrontEndScript, ReadsStandardInputForDash) {
  const auto run = Practice("default", {"--json", "run", "-"}, frontend::Library(),
                            std::string("GetScreenName\nCountLines \"a\rb\"\n"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"operation\": \"GetScreenName\", \"result\": \"TolvenarTester\", "
            "\"arguments\": {}, \"timedOut\": false, \"outcome\": \"done\", \"reason\": \"\"}\n"
            "{\"operation\": \"CountLines\", \"result\": 2, \"arguments\": {}, "
            "\"timedOut\": false, \"outcome\": \"done\", \"reason\": \"\"}\n");
}

TEST(FrontEndBoxes, FilledListsPrintTheirEntries) {
  const auto file = frontend_testing::TemporaryFile("pairs.txt", "a*1\r\nb\r\nc*3\r\n");
  auto run = Practice("default", {"LoadListPair", file.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "a\nb\nc\n1\n\n3\n");
  run = Practice("default", {"--json", "LoadList", file.string()});
  // One shape for one box or two: each box's entries under its name.
  EXPECT_EQ(run.out, "{\"operation\": \"LoadList\", \"result\": null, \"entries\": "
                     "{\"list\": [\"a*1\", \"b\", \"c*3\"]}, \"arguments\": {}, "
                     "\"timedOut\": false, \"outcome\": \"done\", \"reason\": \"\"}\n");
  run = Practice("default", {"--json", "LoadListPair", file.string()});
  EXPECT_NE(run.out.find("\"entries\": {\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("[\"a\", \"b\", \"c\"]"), std::string::npos) << run.out;
  run = Practice("default", {"JoinListInParentheses", "@" + file.string()});
  EXPECT_EQ(run.out, "(a*1), (b), (c*3)\n");
  std::filesystem::remove(file);
}

// An operation of a table of the caller's may take more boxes of a kind
// than the library's rows do; each gets a box of its own. The library's
// operations run on after it with the same boxes.
TEST(FrontEndBoxes, AsManyBoxesAsTheOperationTakes) {
  const auto file = frontend_testing::TemporaryFile("four.txt", "a\nb\n");
  const auto script = frontend_testing::TemporaryFile(
      "four-script.txt", "FillFourLists A B C X Y Z\nLoadList " + file.string() +
                             "\nFillFourLists d e f u v w\n");
  const auto run = Practice("default", {"run", script.string()}, FixtureTable());
  std::filesystem::remove(file);
  std::filesystem::remove(script);
  EXPECT_EQ(run.status, 0) << run.err;
  // The last command prints four entries and not eight, so the lists it is given start empty even
  // though the same boxes were filled earlier in the script.
  EXPECT_EQ(run.out,
            "ABCXYZ1\nABCXYZ2\nABCXYZ3\nABCXYZ4\n"
            "a\nb\n"
            "defuvw1\ndefuvw2\ndefuvw3\ndefuvw4\n");
}

TEST(FrontEndSplit, AsWindowsSplitsACommandLine) {
  struct Row {
    std::u16string line;
    std::vector<std::u16string> words;
  };
  // A quoted part may begin and end inside a word, so ab"c d"e is one word. An empty pair of
  // quotes is one empty word, while a line of blanks has no words at all.
  const std::vector<Row> rows = {
      {u"a b\tc", {u"a", u"b", u"c"}},
      {u"\"a b\" c", {u"a b", u"c"}},
      {u"a\\\\b", {u"a\\\\b"}},              // backslashes without a quote stay
      {u"\"a\\\"b\"", {u"a\"b"}},            // \" is a quote
      {u"\"a\\\\\" b", {u"a\\", u"b"}},      // \\" is a backslash, then a quote
      {u"\"say \"\"hi\"\"\"", {u"say \"hi\""}},
      {u"ab\"c d\"e", {u"abc de"}},
      {u"\"\"", {u""}},
      {u"   ", {}},
  };
  for (const Row& row : rows) {
    const auto words = frontend::SplitCommandLine(row.line);
    ASSERT_TRUE(words.has_value()) << frontend::Utf8(row.line);
    EXPECT_EQ(*words, row.words) << frontend::Utf8(row.line);
  }
  // A quote that is never closed gives no value, so a command cut short is refused and not run
  // with a guessed last word.
  EXPECT_FALSE(frontend::SplitCommandLine(u"SendChat \"open").has_value());
}

TEST(FrontEndUtf8, RejectsWhatIsNotUtf8) {
  // The last four bytes are one character beyond 16 bits, so they become two UTF-16 units.
  EXPECT_EQ(frontend::FromUtf8("h\xC3\xA9 \xF0\x9F\x98\x80"),
            std::optional<std::u16string>(u"h\u00E9 \U0001F600"));
  // In order: a lead byte with nothing after it, an overlong form of the slash, an encoded
  // surrogate (D800), a number past the last code point (110000), and a three-byte sequence cut
  // after two.
  for (const std::string bad : {"\xE9", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
    EXPECT_FALSE(frontend::FromUtf8(bad).has_value());
  }
}

// Every operation the library's public headers declare, read from the
// headers themselves, so an area that adds one without a row fails here.
std::set<std::string> DeclaredOperations() {
  // The path is a macro the build has to define, so the headers are read from the source tree
  // wherever the test runs.
  const std::string root = TOLVENAR_SOURCE_DIR;
  const std::vector<std::string> headers = {
      "client/client.h", "text/text.h", "files/files.h", "nav/nav.h",
      "chat/chat.h", "im/im.h", "mail/mail.h", "mailbox/mailbox.h"};
  // Takes a capitalised name followed directly by a parenthesis, on a line whose first column
  // starts the return type. From "int CountLines(" it captures CountLines. Indented lines, such as
  // class members, do not match, and a name must stand on the same line as its return type.
  const std::regex declaration(R"(^[A-Za-z_][\w:<>, ]*[\s&*]([A-Z][A-Za-z0-9]+)\()");
  std::set<std::string> names;
  for (const auto& header : headers) {
    // A stream that fails to open simply yields no lines, so a wrong path shows up as missing
    // names and not as an error here.
    std::ifstream in(root + "/" + header);
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (std::regex_search(line, m, declaration)) names.insert(m[1]);
    }
  }
  return names;
}

TEST(FrontEndHelp, ListsEveryOperationOfTheLibrary) {
  const auto declared = DeclaredOperations();
  // Four names that must be there, checked first: an empty set would let the loop below pass
  // without testing anything.
  ASSERT_TRUE(declared.count("SendChat") && declared.count("ReplaceText") &&
              declared.count("WriteSetting") && declared.count("GotoKeyword"))
      << "the header scan found too little";
  const std::string help = frontend::HelpText(frontend::Library());
  for (const auto& name : declared) {
    // The name must start an entry, two blanks in from the line's beginning, and be followed by a
    // blank or a newline. That way SendChat is not satisfied by a longer name that begins with it.
    EXPECT_TRUE(std::regex_search(help, std::regex("\n  " + name + "[ \n]")))
        << name << " has no row in frontend/operations_*.cpp";
  }
}

TEST(FrontEndHelp, EntryAndLibraryOnly) {
  auto run = Practice("default", {"help", "readsetting"});
  EXPECT_EQ(run.status, 0);
  // The & after key marks an argument passed by reference. The topic was typed in lower case, yet
  // the text gives the name as the table spells it.
  EXPECT_NE(run.out.find("ReadSetting section key& fileName -> text"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("key&"), std::string::npos);
  run = Practice("default", {"help", "SlideFormUp"});
  EXPECT_NE(run.out.find("Library only"), std::string::npos) << run.out;
  // The DLL has no export for it, so help names none.
  EXPECT_EQ(run.out.find("DLL: "), std::string::npos) << run.out;
  run = Practice("default", {"help", "SendChat"});
  EXPECT_NE(run.out.find("DLL: TolvenarSendChat in tolvenar.h"), std::string::npos) << run.out;
  run = Practice("default", {"help"});
  // The pattern [^\n]* cannot cross a line end, so the mark must stand on SlideFormUp's own line
  // and not on some later one.
  EXPECT_TRUE(std::regex_search(run.out, std::regex("\n  SlideFormUp +[^\n]*\\(library only\\)\n")))
      << run.out;
  run = Practice("default", {"help", "Nope"});
  EXPECT_EQ(run.status, 2);
}

TEST(FrontEndTree, MarksExactlyTheWindowsLocatorsTake) {
  for (const auto& c : frontend_cases::TreeCases()) {
    const auto run = Practice(c.scenario, {"tree"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The marked lines are compared as a whole, so a window marked by mistake fails the test just
    // as a missing mark does.
    EXPECT_EQ(frontend_cases::MarkedLines(run.out), c.marked) << run.out;
    // The first line must be the client's frame, the root under which the other windows are
    // listed.
    EXPECT_NE(run.out.substr(0, run.out.find('\n')).find(" AOL Frame25 "), std::string::npos);
    EXPECT_TRUE(run.transcript.empty()) << c.scenario;
  }
}

TEST(FrontEndTree, NoClientExits3) {
  // The same status as for a client that goes away during an operation, and distinct from 2: the
  // command was right, there was no client to look at.
  EXPECT_EQ(Practice("no-client", {"tree"}).status, 3);
}

TEST(FrontEndTrace, SendChatListsItsMessagesInOrder) {
  const auto run = Practice("default", {"--trace", "SendChat", "hi"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> messages;
  std::istringstream lines(run.err);
  std::string line;
  while (std::getline(lines, line)) {
    // The trace also holds other routines and lines that mention FindWindow; only the remaining
    // SendMessageA lines count, in the order they were written. The 7 passed to substr is the
    // length of "trace: ".
    if (line.rfind("trace: SendMessageA", 0) == 0 && line.find("FindWindow") == std::string::npos) {
      messages.push_back(line.substr(7));
    }
  }
  // The quoted text after the class name is what the box holds when the message is sent: empty at
  // first, then hi. So the text must be set before the carriage return, character 13, sends it.
  const std::vector<std::string> expected = {
      "SendMessageA RICHCNTL \"\" WM_SETTEXT 0 text \"hi\"",
      "SendMessageA RICHCNTL \"hi\" WM_CHAR 13 0",
  };
  EXPECT_EQ(messages, expected) << run.err;
}

TEST(FrontEndTrace, ShowsTheTextARoutineIsGiven) {
  const auto run = Practice("default", {"--trace", "RenameFrame"}, FixtureTable());
  // The line shows the window's old caption beside the new text, so it describes the window as it
  // was before the call took effect. The argument appears as its text, not as an address.
  EXPECT_NE(run.err.find("trace: SetWindowTextA AOL Frame25 \"America  Online\" 0 0 \"Renamed\"\n"),
            std::string::npos) << run.err;
}

}  // namespace

namespace {

// The `tolvenar ...` commands a document shows a user: lines of its
// indented examples, and in the README the ones written inline. Synopses
// (with [ or an upper-case placeholder), scripts and snapshots, which
// their own tests follow, are left out.
std::vector<std::string> DocumentedCommands(const std::string& path, bool inline_spans) {
  // A document that cannot be opened gives an empty list; the test that uses the commands checks
  // how many there are.
  std::ifstream in(path);
  std::vector<std::string> commands;
  // An opening bracket anywhere drops the line, but a placeholder only as a whole word in
  // capitals. A lower-case file in an example is therefore kept.
  const std::regex placeholder(R"(\[|\b(FILE|WINDOW|OPERATION|ARGUMENT|SECONDS|X,Y)\b)");
  // One filter for both kinds of example, so an indented command and an inline one are held to the
  // same rules.
  const auto keep = [&](const std::string& command) {
    if (std::regex_search(command, placeholder)) return;
    // `watch` without a time runs until it is interrupted.
    if (command == "tolvenar watch") return;
    // The blanks around run make it match only as a separate word that has something after it.
    if (command.find(" run ") != std::string::npos ||
        command.find("--practice-snapshot") != std::string::npos ||
        command.find("--save") != std::string::npos || command.find('@') != std::string::npos) {
      return;
    }
    commands.push_back(command);
  };
  std::string line;
  // Four or more blanks start an indented code block in Markdown. The whole line must match, so
  // the command runs to the line's end, while the inline pattern stops at the closing backquote.
  const std::regex indented(R"(^ {4,}(tolvenar .*)$)");
  const std::regex span(R"(`(tolvenar [^`]*)`)");
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_match(line, m, indented)) keep(m[1]);
    if (!inline_spans) continue;
    // One line may hold several inline commands, so it walks through all the matches and not just
    // the first.
    for (auto it = std::sregex_iterator(line.begin(), line.end(), span);
         it != std::sregex_iterator(); ++it) {
      keep((*it)[1]);
    }
  }
  return commands;
}

}  // namespace

// Every plain command the user guide and the README show runs as printed
// against the practice client's default scenario and ends well.
TEST(FrontEndDocuments, ExamplesRunAsPrinted) {
  const std::string root = TOLVENAR_SOURCE_DIR;
  // Inline commands are left out for the guide and taken from the README only; in both, the
  // indented examples count.
  std::vector<std::string> commands = DocumentedCommands(root + "/docs/user-guide.md", false);
  const auto readme = DocumentedCommands(root + "/README.md", true);
  commands.insert(commands.end(), readme.begin(), readme.end());
  // Keeps the loop from passing on an empty list, as it would if the paths or the documents'
  // layout changed.
  ASSERT_GE(commands.size(), 4u) << "the documents' examples were not found";
  for (const std::string& command : commands) {
    // The line is split by the front end's own rules, so quotes in an example group words here as
    // they do in a script.
    const auto words = frontend::SplitCommandLine(frontend_testing::Wide({command})[0]);
    ASSERT_TRUE(words.has_value()) << command;
    std::vector<std::string> args;
    // Starts at 1 because word 0 is the program's name, and Practice takes only what follows it.
    for (std::size_t i = 1; i < words->size(); ++i) args.push_back(frontend::Utf8((*words)[i]));
    const auto run = Practice("default", args);
    EXPECT_EQ(run.status, 0) << command << "\n" << run.err;
  }
}

// The guide's table of exit statuses is the program's: each row's status
// and outcome are what `tolvenar help` prints, and each example gives its
// row's status against the scenario it names.
TEST(FrontEndDocuments, ExitStatusTableRunsAsPrinted) {
  std::ifstream in(std::string(TOLVENAR_SOURCE_DIR) + "/docs/user-guide.md");
  std::string line;
  while (std::getline(in, line) && line != "### Exit statuses") {
  }
  const std::regex row(R"(^\| (\d+) \| ([a-z-]+) \| [^|]+ \|\s*(.*?)\s*\|$)");
  const std::regex example(R"(^`([a-z0-9-]+)`: `tolvenar (.*)`$)");
  int expected = 0;
  std::size_t examples = 0;
  while (std::getline(in, line) && line.rfind("#", 0) != 0) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    const int status = std::stoi(m[1]);
    const std::string name = m[2];
    EXPECT_EQ(status, expected++) << line;
    const std::string printed = "  " + std::string(status < 10 ? " " : "") +
                                std::to_string(status) + "  " + name;
    EXPECT_NE(frontend::ExitStatusTable().find(printed), std::string::npos)
        << "help does not print " << printed << "\n" << frontend::ExitStatusTable();
    const std::string cell = m[3];
    std::smatch e;
    if (cell.empty()) continue;
    ASSERT_TRUE(std::regex_match(cell, e, example)) << cell;
    const auto words = frontend::SplitCommandLine(frontend_testing::Wide({e[2]})[0]);
    ASSERT_TRUE(words.has_value()) << cell;
    std::vector<std::string> args;
    for (const auto& word : *words) args.push_back(frontend::Utf8(word));
    const auto run = Practice(e[1], args);
    EXPECT_EQ(run.status, status) << cell << "\n" << run.err;
    // The statuses that came with the outcomes name them on standard error.
    if (status >= frontend::kNotFound && status != frontend::kClientGone) {
      EXPECT_NE(run.err.find(": " + name + ": "), std::string::npos) << cell << "\n" << run.err;
    }
    ++examples;
  }
  EXPECT_EQ(expected, frontend::kFailed + 1) << "the table does not list every status";
  EXPECT_GE(examples, 5u);
}
