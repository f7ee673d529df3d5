// `tolvenar.exe tree` as a window inspector under Wine against
// practice-client.exe, and snapshots saved there replayed by
// `practice-client.exe --snapshot`.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "sessions/wine/driver.h"
#include "snapshot/json.h"
#include "snapshot/snapshot_format.h"
#include "tests/frontend/cases.h"
#include "tests/frontend/why_cases.h"
#include "tests/wine/frontend_run.h"

namespace {

// Drops what differs from run to run but keeps the indentation, so nesting is still compared: "
// 0x0001002A AOL Child" becomes "  AOL Child". The multiline flag lets ^ match at every line, not
// just the first.
std::string WithoutIds(const std::string& tree) {
  static const std::regex handle("^( *)0x[0-9A-F]{8} ", std::regex::multiline);
  static const std::regex ids(", process 0x[0-9A-F]{8}, thread 0x[0-9A-F]{8}");
  return std::regex_replace(std::regex_replace(tree, handle, "$1"), ids, "");
}

// The number of the tree line that shows a window (decimal, as a locator
// prints it), -1 for none, -2 for one the tree does not show.
int LineOf(const std::string& tree, const std::string& decimal) {
  // std::stoul ignores what follows the digits and throws when there are none, so the locator must
  // have printed a number.
  const auto handle = static_cast<std::uint32_t>(std::stoul(decimal));
  if (handle == 0) return -1;
  std::istringstream lines(tree);
  int n = 0;
  for (std::string line; std::getline(lines, line); ++n) {
    // The handle must be the first thing after the indentation; the same digits later in a line,
    // in a window's text for instance, do not count. Decimal 65578 is looked for as 0x0001002A.
    if (line.find_first_not_of(' ') == line.find(snapshot::Hex(handle) + " ")) return n;
  }
  return -2;
}

// practice-client.exe replaying a snapshot file.
std::string ReplayCommand(const std::string& file) {
  // The program's path is put in quotes by hand, as its folder may contain spaces; the file name
  // gets its quoting from QuoteArgument.
  std::string command(1, '"');
  command.append(driver::ProgramFolder()).append("\\practice-client.exe\" --snapshot ");
  command.append(driver::QuoteArgument(file));
  return command;
}

// The order matters within a run: originalLines is filled in this order and read back by the same
// index.
constexpr const char* kLocators[] = {"FindChatRoom",     "FindMailbox",  "FindImWindow",
                                     "FindMailComposer", "FindOpenMail", "FindMemberWindow"};

// Visits a window before its children, depth first. Every window needs a "children" member, if
// only an empty one, because the result of Member is dereferenced unchecked.
void EachWindow(const json::Value& w, const std::function<void(const json::Value&)>& visit) {
  visit(w);
  for (const auto& child : w.Member("children")->items) EachWindow(child, visit);
}

TEST(InspectorExe, TreeJsonCarriesEveryWindowsProperties) {
  driver::ClientSession session;
  std::string problem;
  ASSERT_TRUE(session.Open("default", "TolvenarTester", problem)) << problem;
  const auto run = driver::RunConsole("tolvenar.exe", {"tree", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  json::Value root;
  ASSERT_TRUE(json::Parse(run.out, root, problem)) << problem << run.out;
  const json::Value& frame = root.Member("windows")->items.at(0);
  EXPECT_EQ(frame.Member("class")->text, "AOL Frame25");
  // Where the window system says the frame is.
  const driver::Window frameWindow = driver::WaitForWindow("AOL Frame25", nullptr, 1'000);
  EXPECT_EQ(frame.Member("handle")->text, snapshot::Hex(static_cast<std::uint32_t>(frameWindow)));
  const driver::Placement at = driver::WindowPlacement(frameWindow);
  const json::Value* rect = frame.Member("rect");
  EXPECT_EQ(rect->Member("left")->number, at.left);
  EXPECT_EQ(rect->Member("bottom")->number - rect->Member("top")->number, at.height);
  const std::string process = frame.Member("process")->text;
  EXPECT_NE(process, "0x00000000");
  int lists = 0, texts = 0, windows = 0;
  EachWindow(frame, [&](const json::Value& w) {
    ++windows;
    SCOPED_TRACE(w.Member("class")->text);
    EXPECT_EQ(w.Member("process")->text, process) << "every window is the client's";
    EXPECT_NE(w.Member("thread")->text, "0x00000000");
    for (const char* member :
         {"visible", "enabled", "rect", "clientRect", "id", "style", "exStyle"}) {
      EXPECT_NE(w.Member(member), nullptr) << member;
    }
    if (w.Member("class")->text == "_AOL_Listbox") {
      ++lists;
      EXPECT_EQ(w.Member("entries")->items.size(), 3u) << "the room's members";
    }
    if (w.Member("class")->text == "_AOL_Static" && w.Member("text")->text == "3 people here") {
      ++texts;
    }
  });
  EXPECT_EQ(lists, 1);
  EXPECT_EQ(texts, 1);
  EXPECT_GT(windows, 20);
  // The text form names the same handle, and the handle works as an argument.
  const auto sub = driver::RunConsole("tolvenar.exe", {"tree", frame.Member("handle")->text});
  EXPECT_EQ(sub.status, 0) << sub.err;
  EXPECT_EQ(sub.out.rfind(frame.Member("handle")->text + " AOL Frame25 ", 0), 0u) << sub.out;
}

// Saved against a scenario, replayed by practice-client.exe: the same tree
// (handles and IDs aside) and the same windows for every locator.
TEST(InspectorExe, SnapshotsReplayToTheSameTreeAndLocatorResults) {
  for (const char* scenario : {"default", "decoys-first", "im", "mail", "mailbox"}) {
    SCOPED_TRACE(scenario);
    const std::string file = driver::TemporaryFile("snapshot");
    std::string originalTree, originalWhy;
    std::vector<int> originalLines;
    {
      driver::ClientSession session;
      std::string problem;
      ASSERT_TRUE(session.Open(scenario, "TolvenarTester", problem)) << problem;
      const auto save = driver::RunConsole("tolvenar.exe", {"tree", "--save", file});
      ASSERT_EQ(save.status, 0) << save.err;
      const auto tree = driver::RunConsole("tolvenar.exe", {"tree"});
      ASSERT_EQ(tree.status, 0) << tree.err;
      originalTree = tree.out;
      for (const char* locator : kLocators) {
        originalLines.push_back(
            LineOf(tree.out, driver::RunConsole("tolvenar.exe", {locator}).out));
      }
      // What `why` says each locator gives is what it gives.
      const auto why = driver::RunConsole("tolvenar.exe", {"--json", "why"});
      ASSERT_EQ(why.status, 0) << why.err;
      json::Value all;
      ASSERT_TRUE(json::Parse(why.out, all, problem)) << problem;
      for (const json::Value& e : all.items) {
        const std::string locator = e.Member("locator")->text;
        if (locator == "GetScreenName") continue;
        const auto found = driver::RunConsole("tolvenar.exe", {locator});
        EXPECT_EQ(std::to_string(std::stoul(e.Member("gives")->text, nullptr, 16)) + "\n",
                  found.out)
            << locator;
      }
      originalWhy = driver::RunConsole("tolvenar.exe", {"why"}).out;
    }
    // The last client's frame must have gone before the replay's comes.
    const auto end = driver::Clock() + 10'000;
    while (driver::WaitForWindow("AOL Frame25", nullptr, 0) != 0 && driver::Clock() < end) {
      driver::SleepMs(20);
    }
    driver::Process replay;
    ASSERT_TRUE(replay.Start(ReplayCommand(file)));
    ASSERT_NE(driver::WaitForWindow("AOL Frame25", nullptr, 10'000), 0u);
    const auto tree = driver::RunConsole("tolvenar.exe", {"tree"});
    ASSERT_EQ(tree.status, 0) << tree.err;
    EXPECT_EQ(WithoutIds(tree.out), WithoutIds(originalTree));
    for (std::size_t i = 0; i < std::size(kLocators); ++i) {
      const auto found = driver::RunConsole("tolvenar.exe", {kLocators[i]});
      EXPECT_EQ(LineOf(tree.out, found.out), originalLines[i]) << kLocators[i];
    }
    static const std::regex handle("0x[0-9A-F]{8}");
    const auto why = driver::RunConsole("tolvenar.exe", {"why"});
    EXPECT_EQ(why.status, 0) << why.err;
    EXPECT_EQ(std::regex_replace(why.out, handle, "H"),
              std::regex_replace(originalWhy, handle, "H"));
    EXPECT_NE(why.out.find(": taken\n"), std::string::npos) << why.out;
    replay.Kill();
    replay.WaitForExit(5'000);
    std::remove(file.c_str());
  }
}

// practice-client.exe replaying the snapshot text, once no other client
// is left; Kill() ends it.
std::string StartReplay(driver::Process& replay, const std::string& bytes) {
  const std::string file = driver::TemporaryFile("replayed");
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return {};
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
  const auto end = driver::Clock() + 10'000;
  while (driver::WaitForWindow("AOL Frame25", nullptr, 0) != 0 && driver::Clock() < end) {
    driver::SleepMs(20);
  }
  if (!replay.Start(ReplayCommand(file)) ||
      driver::WaitForWindow("AOL Frame25", nullptr, 10'000) == 0) {
    return {};
  }
  return file;
}

// The same table of windows that each fail one test as on the simulated
// desktop, with the same answers.
TEST(InspectorExe, EachTestOfEachSignatureIsTheOneAWindowFailed) {
  driver::Process replay;
  const std::string file = StartReplay(replay, why_cases::Snapshot());
  ASSERT_FALSE(file.empty());
  std::map<std::string, json::Value> said;
  for (const why_cases::Case& c : why_cases::Cases()) {
    if (said.count(c.name) != 0) continue;
    const auto run = driver::RunConsole("tolvenar.exe", {"--json", "why", c.name});
    ASSERT_EQ(run.status, 0) << c.name << run.err;
    std::string problem;
    ASSERT_TRUE(json::Parse(run.out, said[c.name], problem)) << problem << run.out;
  }
  for (const why_cases::Case& c : why_cases::Cases()) {
    EXPECT_EQ(why_cases::Problem(c, said[c.name]), "")
        << c.name << " on \"" << why_cases::Windows()[c.window].caption << "\"";
  }
  replay.Kill();
  replay.WaitForExit(5'000);
  std::remove(file.c_str());
}

// The window system's own owner of a replayed owned window, and the paths
// tree prints finding their windows again.
TEST(InspectorExe, TreeShowsOwnersAndItsPathsFindTheirWindows) {
  const std::string rect = "\"rect\": {\"left\": 10, \"top\": 10, \"right\": 90, \"bottom\": 90}";
  driver::Process replay;
  const std::string file = StartReplay(
      replay,
      "{\"format\": \"tolvenar-window-snapshot\", \"version\": 1, \"windows\": ["
      "{\"handle\": \"0x00000100\", \"class\": \"AOL Frame25\", \"style\": \"0x16CF0000\", " +
          rect + ", \"children\": [{\"class\": \"Button\", \"caption\": \"OK\", " + rect +
          "}, {\"class\": \"Button\", \"caption\": \"OK\", " + rect +
          "}]}, "
          "{\"handle\": \"0x00000200\", \"class\": \"Static\", \"caption\": \"owned / \\\"x\\\"\", "
          "\"style\": \"0x90000000\", " +
          rect + ", \"owner\": \"0x00000100\"}]}");
  ASSERT_FALSE(file.empty());
  const auto run = driver::RunConsole("tolvenar.exe", {"tree", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  json::Value root;
  std::string problem;
  ASSERT_TRUE(json::Parse(run.out, root, problem)) << problem << run.out;
  const auto& windows = root.Member("windows")->items;
  ASSERT_EQ(windows.size(), 2u) << run.out;
  const std::string frame = windows[0].Member("handle")->text;
  EXPECT_EQ(windows[0].Member("owner")->text, "0x00000000");
  EXPECT_EQ(windows[1].Member("owner")->text, frame);
  std::vector<const json::Value*> all;
  for (const auto& w : windows) EachWindow(w, [&](const json::Value& v) { all.push_back(&v); });
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2]->Member("path")->text, "AOL Frame25 \"\" / Button \"OK\" #2");
  for (const json::Value* w : all) {
    SCOPED_TRACE(w->Member("path")->text);
    const auto found = driver::RunConsole("tolvenar.exe", {"tree", w->Member("path")->text});
    ASSERT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out.substr(0, 11), w->Member("handle")->text + " ");
  }
  const auto none =
      driver::RunConsole("tolvenar.exe", {"ClickWindow", "AOL Frame25 \"\" / Edit \"\""});
  EXPECT_EQ(none.status, 4);
  EXPECT_NE(none.err.find("no window Edit \"\" is open under AOL Frame25 \"\""), std::string::npos)
      << none.err;
  replay.Kill();
  replay.WaitForExit(5'000);
  std::remove(file.c_str());
}

TEST(InspectorExe, ABadSnapshotIsRefusedAndNoWindowComes) {
  const std::string file = driver::TemporaryFile("bad-snapshot");
  {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    // This is well-formed JSON, so the refusal has to come from what it says and not from a parse
    // error.
    std::fputs("{\"format\": \"tolvenar-window-snapshot\", \"version\": 7, \"windows\": []}", out);
    std::fclose(out);
  }
  const auto end = driver::Clock() + 10'000;
  // A frame left by an earlier test would be taken for one of the replay's in the check at the
  // end.
  while (driver::WaitForWindow("AOL Frame25", nullptr, 0) != 0 && driver::Clock() < end) {
    driver::SleepMs(20);
  }
  driver::Process replay;
  ASSERT_TRUE(replay.Start(ReplayCommand(file)));
  EXPECT_TRUE(replay.WaitForExit(10'000)) << "it ends at once";
  // Looked for only after the wait for the exit, so a slow start cannot pass for a refusal.
  EXPECT_EQ(driver::WaitForWindow("AOL Frame25", nullptr, 0), 0u);
  std::remove(file.c_str());
}

// `watch` against the real window system: a window the client opens
// while it runs is reported, within the poll where Wine reports only its
// creation.
TEST(InspectorExe, WatchSeesAWindowTheClientOpens) {
  driver::ClientSession session;
  std::string problem;
  ASSERT_TRUE(session.Open("im", "TolvenarTester", problem)) << problem;
  driver::ConsoleRun watched;
  // RunConsole returns only with the finished output, so it needs its own thread while the link is
  // opened here. watched belongs to that thread until the join.
  std::thread watcher([&] { watched = driver::RunConsole("tolvenar.exe", {"watch", "6"}); });
  // Gives the watcher time to start, since the window must open while it is running.
  driver::SleepMs(2'000);
  const auto link = driver::RunConsole("tolvenar.exe", {"GotoKeyword", "aol://9293:Bob"});
  // Joined before any ASSERT: one that returned with the thread still joinable would end the whole
  // program.
  watcher.join();
  EXPECT_EQ(link.status, 0) << link.err;
  ASSERT_EQ(watched.status, 0) << watched.err;
  // regex_match must cover the whole line, for example: 2.134 s  created 0x0001002A AOL Child
  // "Send Instant Message". The time and handle may vary, the class and title may not.
  static const std::regex created(
      R"( *[0-9]+\.[0-9]{3} s  created +0x[0-9A-F]{8} AOL Child "Send Instant Message")");
  std::istringstream lines(watched.out);
  bool seen = false;
  for (std::string line; std::getline(lines, line);) {
    seen = seen || std::regex_match(line, created);
  }
  EXPECT_TRUE(seen) << watched.out;
}

}  // namespace
