// `tolvenar.exe tree` against windows of the client's frame that this
// program adds: one whose thread does not answer (and GetText on it), and
// a right-to-left one; `watch` while a second client comes and goes.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <regex>
#include <sstream>
#include <thread>

#include "sessions/wine/driver.h"
#include "snapshot/json.h"
#include "tests/wine/frontend_run.h"

namespace {

// A child window whose owning thread is blocked. Windows delivers a sent message on the thread
// that created the window, so another program's message to this one stays unanswered until the
// destructor wakes the thread.
class SleepingChild {
 public:
  explicit SleepingChild(HWND parent) : wake_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    thread_ = std::thread([this, parent] {
      // Created on this thread, not by the constructor's caller, because the creating thread is
      // the one that has to answer for the window.
      HWND made = CreateWindowExA(0, "STATIC", "asleep", WS_CHILD | WS_VISIBLE, 0, 0, 40, 10,
                                  parent, nullptr, GetModuleHandleA(nullptr), nullptr);
      // Stored before ready_ is set, so whoever sees ready_ also sees the final handle. It is null
      // when the creation failed, which the test checks through window().
      window_ = made;
      ready_ = true;
      // Asleep: no message of this thread is handled until woken.
      WaitForSingleObject(wake_, 120'000);
      // Only the thread that created a window can destroy it, so this can't move to the
      // destructor.
      if (made != nullptr) DestroyWindow(made);
    });
    // Waits at most 250 times 20 ms, or 5 s, for the window to be made.
    for (int i = 0; i < 250 && !ready_; ++i) Sleep(20);
  }
  ~SleepingChild() {
    // The order matters: the event ends the sleep, the join waits until the window is destroyed,
    // and only then is the handle closed that the thread was waiting on.
    SetEvent(wake_);
    thread_.join();
    CloseHandle(wake_);
  }
  HWND window() const { return window_; }

 private:
  HANDLE wake_;
  std::atomic<HWND> window_{nullptr};
  std::atomic<bool> ready_{false};
  std::thread thread_;
};

// Writes a handle as the tool prints it and takes it as an argument: 0x1A2B becomes 0x00001A2B.
// Window handles have 32 significant bits even in 64-bit programs, so the cast loses nothing.
std::string Hex(HWND window) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X",
                static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(window)));
  return text;
}

TEST(InspectorExe, AWindowThatDoesNotAnswerIsMarkedAndTheRestShown) {
  driver::ClientSession session;
  std::string problem;
  ASSERT_TRUE(session.Open("default", "TolvenarTester", problem)) << problem;
  HWND frame = FindWindowA("AOL Frame25", nullptr);
  ASSERT_NE(frame, nullptr);
  // Declared after the session, so it is destroyed first: the sleeping thread is woken and its
  // window gone before the client is closed.
  SleepingChild child(frame);
  ASSERT_NE(child.window(), nullptr);
  struct Case {
    std::vector<std::string> args;
    std::string shows;
    const char* says;
  };
  const std::string handle = Hex(child.window());
  // The window is made as "STATIC", but the system reports the class name as it was registered,
  // "Static".
  const std::string line = handle + " Static \"asleep\"";
  const Case cases[] = {
      {{"--wait-limit", "2", "tree"}, line, "did not answer in time"},
      {{"tree"}, line, "did not answer in time"},
      {{"--wait-limit", "2", "tree", Hex(frame)}, line, "did not answer in time"},
      {{"tree", "--json"},
       "\"handle\": \"" + handle + "\", \"class\": \"Static\"",
       "\"answered\": false"},
  };
  // The child sleeps 120 s at most, counted from its creation. The four runs here and the GetText
  // below fit into that when each stays under its 15 s: 5 times 15 is 75 s.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const std::uint64_t start = driver::Clock();
    // The run may take 60 s although 15 s is the limit checked below, so a slow run is measured
    // and its output shown instead of being cut off.
    const auto run = driver::RunConsole("tolvenar.exe", c.args, 60'000);
    const std::uint64_t took = driver::Clock() - start;
    std::printf("tree %s: %llu ms\n", c.args.back().c_str(), static_cast<unsigned long long>(took));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(c.shows), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    // The rest is read: the room's member count is a static's text.
    EXPECT_NE(run.out.find("3 people here"), std::string::npos) << run.out;
    EXPECT_LT(took, 15'000u);
  }
  const std::uint64_t start = driver::Clock();
  // Asking the sleeping window for its text must end in time with an empty line. The status is
  // printed for information and not checked.
  const auto text = driver::RunConsole(
      "tolvenar.exe", {"--wait-limit", "2", "GetText", Hex(child.window())}, 60'000);
  const std::uint64_t took = driver::Clock() - start;
  std::printf("GetText: %llu ms, status %d\n", static_cast<unsigned long long>(took), text.status);
  EXPECT_EQ(text.out, "\n") << text.err;
  EXPECT_LT(took, 15'000u);
}

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// A right-to-left window's client area where MapWindowPoints puts it.
TEST(InspectorExe, ARightToLeftWindowsClientAreaIsWhereTheSystemMapsIt) {
  driver::ClientSession session;
  std::string problem;
  ASSERT_TRUE(session.Open("default", "TolvenarTester", problem)) << problem;
  HWND frame = FindWindowA("AOL Frame25", nullptr);
  ASSERT_NE(frame, nullptr);
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "Tolvenar Right To Left";
  RegisterClassA(&wc);
  HWND rtl =
      CreateWindowExA(WS_EX_LAYOUTRTL, wc.lpszClassName, "rtl", WS_CHILD | WS_VISIBLE | WS_BORDER,
                      100, 80, 200, 100, frame, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(rtl, nullptr);
  RECT expected;
  GetClientRect(rtl, &expected);
  // With exactly two points the system treats them as a rectangle and, for a mirrored window,
  // swaps the sides so that left stays below right. The null target means screen coordinates.
  MapWindowPoints(rtl, nullptr, reinterpret_cast<POINT*>(&expected), 2);
  const auto run = driver::RunConsole("tolvenar.exe", {"tree", "--json", Hex(rtl)});
  // Destroyed before the checks, so that a failing ASSERT does not leave the window in the
  // client's frame.
  DestroyWindow(rtl);
  ASSERT_EQ(run.status, 0) << run.err;
  json::Value root;
  ASSERT_TRUE(json::Parse(run.out, root, problem)) << problem << run.out;
  // The tree was asked to start at the right-to-left window, so that window is the first item.
  const json::Value* client = root.Member("windows")->items.at(0).Member("clientRect");
  EXPECT_EQ(client->Member("left")->number, expected.left);
  EXPECT_EQ(client->Member("top")->number, expected.top);
  EXPECT_EQ(client->Member("right")->number, expected.right);
  EXPECT_EQ(client->Member("bottom")->number, expected.bottom);
  // Guards the expectation itself: an empty or reversed rectangle could otherwise agree with the
  // same mistake in the tool.
  EXPECT_LT(expected.left, expected.right);
}

// The watch follows the client it found first: a second practice client
// that starts and ends meanwhile is not reported, and hiding the room is
// one line, at the room.
TEST(InspectorExe, WatchFollowsOneClientAndTellsAHideAtItsWindow) {
  driver::ClientSession session;
  std::string problem;
  ASSERT_TRUE(session.Open("default", "TolvenarTester", problem)) << problem;
  // The handles are taken while the first client is the only one this test has started, so they
  // can't belong to the second.
  HWND frame = FindWindowA("AOL Frame25", nullptr);
  HWND mdi = FindWindowExA(frame, nullptr, "MDIClient", nullptr);
  HWND room = FindWindowExA(mdi, nullptr, "AOL Child", "Town Square - Lobby 1");
  ASSERT_NE(room, nullptr);
  driver::ConsoleRun watched;
  // RunConsole returns only when the program has ended, so it runs on its own thread while this
  // one changes the windows. The result may be read only after the join.
  std::thread watcher([&] { watched = driver::RunConsole("tolvenar.exe", {"watch", "7"}); });
  driver::SleepMs(1'500);
  driver::Process second;
  // The path is put in quotes so that a folder name with spaces stays one argument.
  std::string command(1, '"');
  command.append(driver::ProgramFolder()).append("\\practice-client.exe\" --scenario two-rooms");
  ASSERT_TRUE(second.Start(command));
  const std::uint64_t end = driver::Clock() + 10'000;
  // The second frame may lie below or above the first in the window order. The first call looks
  // below it; the second notices when another frame has come on top. Either one ends the wait.
  while (FindWindowExA(nullptr, frame, "AOL Frame25", nullptr) == nullptr &&
         FindWindowA("AOL Frame25", nullptr) == frame && driver::Clock() < end) {
    driver::SleepMs(20);
  }
  driver::SleepMs(800);
  ShowWindow(room, SW_HIDE);
  driver::SleepMs(800);
  ShowWindow(room, SW_SHOW);
  driver::SleepMs(800);
  // Killed before the watcher is joined, so that the second client's end can fall within the watch
  // as its start does.
  second.Kill();
  watcher.join();
  ASSERT_EQ(watched.status, 0) << watched.err;
  // Takes the event and the window's description, dropping the time and handle that differ from
  // run to run. A line such as 2.315 s, hidden, 0x0001002A, AOL Child gives "hidden AOL Child".
  // Lines of another form are skipped.
  static const std::regex line(R"( *\d+\.\d{3} s  (\w+) +0x[0-9A-F]{8} (.*))");
  std::vector<std::string> seen;
  std::istringstream lines(watched.out);
  for (std::string text; std::getline(lines, text);) {
    std::smatch m;
    if (std::regex_match(text, m, line)) seen.push_back(m[1].str() + " " + m[2].str());
  }
  // The whole list is compared, so an event line from the second client, or a further one for the
  // room's own child windows, fails the test.
  EXPECT_EQ(seen, (std::vector<std::string>{"hidden AOL Child \"Town Square - Lobby 1\"",
                                            "shown AOL Child \"Town Square - Lobby 1\""}))
      << watched.out;
}

}  // namespace
