// tolvenar.exe and tolvenar.dll under Wine against practice-client.exe:
// the shared table of commands (the same as through --practice on the
// simulated desktop), tree, trace and a C program over the DLL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "guide_lines.h"
#include "sessions/wine/driver.h"
#include "sessions/wine/transcript.h"
#include "tests/frontend/cases.h"
#include "tests/wine/frontend_run.h"

namespace {

std::vector<std::string> Entries(const std::string& path) {
  std::vector<std::string> lines;
  for (const auto& e : driver::ReadTranscript(path)) {
    lines.push_back(e.kind + "\t" + driver::Utf8FromAnsi(e.room) + "\t" +
                    driver::Utf8FromAnsi(e.text));
  }
  return lines;
}

// One client for consecutive cases of one scenario; each case is held
// against the entries it added.
TEST(FrontEndExe, SharedCommandTable) {
  std::unique_ptr<driver::ClientSession> session;
  std::string scenario;
  for (const auto& c : frontend_cases::Cases()) {
    SCOPED_TRACE(c.name);
    if (!session || scenario != c.scenario) {
      session.reset();
      session = std::make_unique<driver::ClientSession>();
      std::string problem;
      ASSERT_TRUE(session->Open(c.scenario, "TolvenarTester", problem)) << problem;
      scenario = c.scenario;
      // Without a client, the last one's frame must have gone too.
      const auto end = driver::Clock() + 10'000;
      while (scenario == "no-client" && driver::WaitForWindow("AOL Frame25", nullptr, 0) != 0 &&
             driver::Clock() < end) {
        driver::SleepMs(20);
      }
    }
    std::vector<std::string> args = c.args;
    std::string script, folder;
    if (!c.files.empty()) {
      folder = driver::TemporaryFile("frontend-folder");
      std::filesystem::create_directory(folder);
      for (const auto& [name, bytes] : c.files) {
        std::ofstream(folder + "\\" + name, std::ios::binary) << bytes;
      }
      script = folder + "\\script.txt";
      std::ofstream(script, std::ios::binary) << c.script;
    } else if (!c.script.empty()) {
      script = driver::TemporaryFile("frontend-script");
      std::ofstream(script, std::ios::binary) << c.script;
    }
    for (auto& a : args) {
      if (a == "SCRIPT") a = script;
    }
    const std::size_t before = Entries(session->transcript()).size();
    const auto run = driver::RunConsole("tolvenar.exe", args, c.input);
    if (!folder.empty()) std::filesystem::remove_all(folder);
    else if (!script.empty()) std::remove(script.c_str());
    driver::WaitForEntries(session->transcript(), before + c.transcript.size(), 5'000);
    driver::SleepMs(150);
    const auto all = Entries(session->transcript());
    const std::vector<std::string> added(all.begin() + static_cast<std::ptrdiff_t>(before),
                                         all.end());
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(added, c.transcript);
    EXPECT_EQ(frontend_cases::ErrShapeProblem(c, run.err), "") << run.err;
  }
}

// A line whose write the client does not answer (it has stopped answering
// for a while) is not entered: the call says it was not written, and once
// the client answers again the text it was given stays in its input.
TEST(FrontEndExe, ALineTheClientCouldNotTakeIsNotSent) {
  driver::ClientSession session;
  std::string problem;
  ASSERT_TRUE(session.Open("stalls-after-start", "TolvenarTester", problem)) << problem;
  ASSERT_TRUE(driver::WaitForEntries(session.transcript(), 1, 20'000))
      << "the client never stalled";
  const auto run = driver::RunConsole("tolvenar.exe", {"--wait-limit", "1", "SendChat", "hi"});
  EXPECT_EQ(run.status, 6) << run.err;  // not written
  EXPECT_NE(run.err.find("SendChat: not-written: "), std::string::npos) << run.err;
  driver::SleepMs(7'000);  // the client answers again
  EXPECT_EQ(Entries(session.transcript()), std::vector<std::string>{"stall\t\t6000 ms"});
}

// The usage goes to standard output for each way of asking, and `help`
// explains run and tree; an argument that looks like an option is a text.
TEST(FrontEndExe, HelpOptionsPrintTheUsage) {
  for (const std::string ask : {"--help", "-h", "/?"}) {
    const auto run = driver::RunConsole("tolvenar.exe", {ask});
    EXPECT_EQ(run.status, 0) << ask << run.err;
    EXPECT_EQ(run.out.rfind("usage: tolvenar [OPTION...] OPERATION", 0), 0u) << ask << run.out;
    EXPECT_NE(run.out.find("--status"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "") << ask;
  }
  for (const std::string topic : {"run", "tree"}) {
    const auto run = driver::RunConsole("tolvenar.exe", {"help", topic});
    EXPECT_EQ(run.status, 0) << topic;
    EXPECT_EQ(run.out.rfind(topic + " ", 0) == 0 || run.out.rfind(topic + "\n", 0) == 0, true)
        << run.out;
  }
  const auto json = driver::RunConsole("tolvenar.exe", {"--json", "--version"});
  EXPECT_EQ(json.out, "{\"program\": \"tolvenar\", \"version\": \"1.0\"}\n");
}

TEST(FrontEndExe, TreeMarksTheLocatorsWindows) {
  for (const auto& c : frontend_cases::TreeCases()) {
    SCOPED_TRACE(c.scenario);
    driver::ClientSession session;
    std::string problem;
    ASSERT_TRUE(session.Open(c.scenario, "TolvenarTester", problem)) << problem;
    const auto run = driver::RunConsole("tolvenar.exe", {"tree"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(frontend_cases::MarkedLines(run.out), c.marked) << run.out;
  }
}

TEST(FrontEndExe, TraceListsSendChatsMessages) {
  driver::ClientSession session;
  std::string problem;
  ASSERT_TRUE(session.Open("default", "TolvenarTester", problem)) << problem;
  const auto run = driver::RunConsole("tolvenar.exe", {"--trace", "SendChat", "hi"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::size_t set = run.err.find("SendMessageA RICHCNTL ");
  const std::size_t text = run.err.find(" WM_SETTEXT 0 text \"hi\"\n");
  const std::size_t enter = run.err.find(" WM_CHAR 13 0\n");
  EXPECT_NE(set, std::string::npos) << run.err;
  EXPECT_NE(text, std::string::npos) << run.err;
  EXPECT_NE(enter, std::string::npos) << run.err;
  EXPECT_LT(text, enter) << run.err;
}

// Two programs type into one of the client's shared inputs at the same
// time, as Tolvenar Idle and a script do into the room. The text goes in as
// one send and is entered by the next: each text must go in once, whole,
// and no empty one may be entered between them.
TEST(FrontEndExe, TwoProgramsTypingIntoOneInputAtOnceLoseNothing) {
  struct Input {
    const char* operation;
    const char* transcriptKind;
  };
  for (const Input input : {Input{"SendChat", "chat"}, Input{"GotoKeyword", "keyword"}}) {
    SCOPED_TRACE(input.operation);
    driver::ClientSession session;
    std::string problem;
    ASSERT_TRUE(session.Open("default", "TolvenarTester", problem)) << problem;
    constexpr int kTextsEach = 150;
    const auto writeScript = [&](const std::string& who) {
      const std::string path = driver::TemporaryFile(std::string("typing-") + input.operation);
      std::ofstream file(path, std::ios::binary);
      for (int i = 0; i < kTextsEach; ++i) {
        file << input.operation << " \"" << who << " " << i << "\"\n";
      }
      return path;
    };
    const std::string first = writeScript("first");
    const std::string second = writeScript("second");
    driver::ConsoleRun secondRun;
    const auto firstRun = driver::RunConsoleWhile(
        "tolvenar.exe", {"run", first},
        [&] {
          secondRun = driver::RunConsole("tolvenar.exe", {"run", second}, 120'000);
        },
        120'000);
    ASSERT_EQ(firstRun.status, 0) << firstRun.err;
    ASSERT_EQ(secondRun.status, 0) << secondRun.err;

    std::map<std::string, int> seen;
    for (const auto& entry : driver::ReadTranscript(session.transcript())) {
      if (entry.kind == input.transcriptKind) ++seen[entry.text];
    }
    EXPECT_EQ(seen[""], 0) << "empty texts entered";
    std::vector<std::string> wrong;
    for (const std::string who : {"first", "second"}) {
      for (int i = 0; i < kTextsEach; ++i) {
        const std::string text = who + " " + std::to_string(i);
        if (seen[text] != 1) wrong.push_back(text + " x" + std::to_string(seen[text]));
      }
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size()
                               << " texts not entered once, the first: " << wrong.front();
  }
}

// The client ends (as one that crashes does) right after the operation's
// click: here the link to the member typed into the keyword box, in a
// client whose message window never opens. The operation's wait ends at
// once instead of at the 60 s limit, and tolvenar.exe says why.
TEST(FrontEndExe, AClientThatGoesAwayAfterTheClickEndsTheCallAtOnce) {
  driver::ClientSession session;
  std::string problem;
  ASSERT_TRUE(session.Open("im-never-opens", "TolvenarTester", problem)) << problem;
  const std::size_t before = Entries(session.transcript()).size();
  bool clicked = false;
  const auto run = driver::RunConsoleWhile(
      "tolvenar.exe", {"--wait-limit", "60", "SendIm", "Bob", "hello"},
      [&] {
        clicked = driver::WaitForEntries(session.transcript(), before + 1, 20'000);
        driver::EndProcessOf(driver::WaitForWindow("AOL Frame25", nullptr, 0));
      },
      90'000);
  ASSERT_TRUE(clicked) << "the link never reached the client";
  EXPECT_EQ(Entries(session.transcript()).back(), "keyword\t\taol://9293:Bob");
  EXPECT_EQ(run.status, 7) << run.err;  // client gone
  EXPECT_NE(run.err.find("SendIm: the client went away"), std::string::npos) << run.err;
  EXPECT_LT(run.msAfterMeanwhile, 20'000u);
}

TEST(FrontEndDll, CProgramCallsEachArea) {
  driver::ClientSession session;
  std::string problem;
  ASSERT_TRUE(session.Open("default", "TolvenarTester", problem)) << problem;
  const auto run = driver::RunConsole("frontend_dll_client.exe", {});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("FAILED"), std::string::npos) << run.out;
  driver::WaitForEntries(session.transcript(), 3, 5'000);
  const std::vector<std::string> expected = {"chat\tTown Square - Lobby 1\tfrom C \xC3\xA9 ?",
                                             "keyword\t\tnews", "menu\tMail Center\tWrite Mail"};
  EXPECT_EQ(Entries(session.transcript()), expected);
}

// The user guide's example, built each way the guide gives (its MinGW lines
// as printed, in a folder laid out as the package is; tolvenar.lib through
// MinGW and through lld-link at its defaults), greets the room as the
// member.
TEST(FrontEndDll, GuideExampleLinksEachWay) {
  std::vector<GuideLine> builds = {{"MinGW against tolvenar.lib", "dll_example_msvc_import.exe"},
                                   {"lld-link against tolvenar.lib", "dll_example_lld_link.exe"}};
  builds.insert(builds.end(), std::begin(kGuideLines), std::end(kGuideLines));
  for (const auto& build : builds) {
    SCOPED_TRACE(build.line);
    driver::ClientSession session;
    std::string problem;
    ASSERT_TRUE(session.Open("default", "TolvenarTester", problem)) << problem;
    const auto run = driver::RunConsole(build.program, {});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "signed on as TolvenarTester\r\n");  // a text-mode stream
    driver::WaitForEntries(session.transcript(), 1, 5'000);
    const std::vector<std::string> expected = {"chat\tTown Square - Lobby 1\thello from C"};
    EXPECT_EQ(Entries(session.transcript()), expected);
  }
}

// With no C runtime at all, linked by lld-link at its defaults.
TEST(FrontEndDll, MicrosoftImportLibraryLinks) {
  const auto run = driver::RunConsole("msvc_linker_probe.exe", {});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

TEST(FrontEndDll, ThreadsTakeTurnsAndNeverHang) {
  driver::ClientSession session;
  std::string problem;
  ASSERT_TRUE(session.Open("default", "TolvenarTester", problem)) << problem;
  const auto run = driver::RunConsole("frontend_dll_threads.exe", {}, 90'000);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("ok: "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("FAILED"), std::string::npos) << run.out;
}

TEST(FrontEndDll, LookAlikeWinmmBesideTheProgramIsNotLoaded) {
  const auto run = driver::RunConsole("lookalike\\lookalike_program.exe", {});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("look-alike"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("ok: winmm.dll came from"), std::string::npos) << run.out;
}

}  // namespace
