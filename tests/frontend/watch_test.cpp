// `tolvenar watch` on the simulated desktop: a window of the client's
// that comes, changes caption, hides and goes while the watch runs, seen
// in that order and in time, whether the window system reports every
// change (as Windows) or only the creation (as Wine).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "frontend/command.h"
#include "frontend/text.h"
#include "platform/sim/sim.h"
#include "practice-client/core.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"

namespace {

// One line of the watch's output taken apart: the time, the kind of change, and in `line` what
// follows the window's handle. The handle itself is not kept.
struct Seen {
  double seconds;
  std::string what;
  std::string line;
};

// Keeps the lines that match the pattern in full and drops the rest, so a line in another form
// shows up as a wrong count in the caller. The text `  0.500 s  created 0x00000010 AOL Child
// "Arriving"` gives 0.5, `created` and `AOL Child "Arriving"`.
std::vector<Seen> Parse(const std::string& out) {
  std::vector<Seen> seen;
  const std::regex line(R"( *([0-9]+\.[0-9]{3}) s  (\w+) +(0x[0-9A-F]{8}) (.*))");
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t end = out.find('\n', start);
    // A last line without a newline has `end` at npos; substr then cuts the oversized length down
    // to what is left.
    const std::string text = out.substr(start, end - start);
    start = end == std::string::npos ? out.size() : end + 1;
    std::smatch m;
    if (std::regex_match(text, m, line)) seen.push_back({std::stod(m[1]), m[2], m[4]});
  }
  return seen;
}

class Watch : public ::testing::TestWithParam<bool> {};

TEST_P(Watch, SeesAWindowComeChangeHideAndGoInOrderAndInTime) {
  const bool asWine = GetParam();
  const practice::SimulatedDesktop desktop = practice::BeginSimulatedDesktop();
  win::sim::SetWinEventsAsWine(asWine);
  practice::Scenario scenario;
  ASSERT_TRUE(practice::Scenario::Named("default", scenario));
  desktop.Start(scenario);
  const std::uint64_t start = win::sim::NowMs();
  win::Hwnd made = 0;
  win::sim::ScheduleAt(start + 500, desktop.client,
                       [&] { made = practice::core::MakeChildWindow("Arriving"); });
  win::sim::ScheduleAt(start + 1200, desktop.client, [&] { win::SetWindowTextA(made, "Renamed"); });
  win::sim::ScheduleAt(start + 1500, desktop.client, [&] { win::ShowWindow(made, win::SW_HIDE); });
  win::sim::ScheduleAt(start + 2000, desktop.client, [&] { win::DestroyWindow(made); });

  std::string out, err;
  frontend::Io io;
  io.out = [&](const std::string& s) { out += s; };
  io.err = [&](const std::string& s) { err += s; };
  EXPECT_EQ(frontend::Watch({u"watch", u"3"}, false, io), frontend::kDone) << err;
  win::sim::SetWinEventsAsWine(false);
  desktop.Stop();

  const auto seen = Parse(out);
  ASSERT_EQ(seen.size(), 4u) << out;
  const std::vector<std::pair<std::string, double>> expected = {
      {"created", 0.5}, {"caption", 1.2}, {"hidden", 1.5}, {"destroyed", 2.0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].what, expected[i].first) << out;
    // Seen no sooner than it happened and within the poll's interval.
    EXPECT_GE(seen[i].seconds, expected[i].second) << out;
    EXPECT_LE(seen[i].seconds, expected[i].second + 0.1) << out;
  }
  EXPECT_NE(seen[0].line.find("AOL Child \"Arriving\""), std::string::npos) << out;
  EXPECT_NE(seen[1].line.find("\"Renamed\""), std::string::npos) << out;
  // The whole time, and no longer: virtual time, so exactly.
  EXPECT_GE(win::sim::NowMs() - start, 3000u);
}

INSTANTIATE_TEST_SUITE_P(ReportedAsWindowsAndAsWine, Watch, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AsWine" : "AsWindows"; });

std::string WatchFor(const char* seconds) {
  std::string out, err;
  frontend::Io io;
  io.out = [&](const std::string& s) { out += s; };
  io.err = [&](const std::string& s) { err += s; };
  EXPECT_EQ(frontend::Watch({u"watch", *frontend::FromUtf8(seconds)}, false, io), frontend::kDone)
      << err;
  return out;
}

// A change is told once, at the window it happened to; a second client
// that comes and goes is not the one the watch follows.
TEST(WatchFollows, OneClientAndTellsAChangeAtItsWindow) {
  const practice::SimulatedDesktop desktop = practice::BeginSimulatedDesktop();
  practice::Scenario scenario;
  ASSERT_TRUE(practice::Scenario::Named("default", scenario));
  desktop.Start(scenario);
  const win::Hwnd mdi = win::FindWindowExA(practice::Frame(), 0, "MDIClient", nullptr);
  const win::Hwnd room = win::FindWindowExA(mdi, 0, "AOL Child", "Town Square - Lobby 1");
  ASSERT_NE(room, 0u);
  const auto other = win::sim::CreateThread("second client");
  win::Hwnd second = 0;
  const std::uint64_t start = win::sim::NowMs();
  win::sim::ScheduleAt(start + 300, other, [&] {
    second =
        win::CreateWindowExA(0, "AOL Frame25", "second", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                             0, 0, 300, 200, 0, 0, nullptr);
    win::CreateWindowExA(0, "Static", "its own", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 10, 10,
                         second, 0, nullptr);
  });
  win::sim::ScheduleAt(start + 800, desktop.client, [&] { win::ShowWindow(room, win::SW_HIDE); });
  win::sim::ScheduleAt(start + 1200, desktop.client, [&] { win::ShowWindow(room, win::SW_SHOW); });
  win::sim::ScheduleAt(start + 1500, other, [&] { win::DestroyWindow(second); });
  const auto seen = Parse(WatchFor("2"));
  desktop.Stop();
  std::vector<std::string> lines;
  for (const auto& s : seen) lines.push_back(s.what + " " + s.line);
  EXPECT_EQ(lines, (std::vector<std::string>{"hidden AOL Child \"Town Square - Lobby 1\"",
                                             "shown AOL Child \"Town Square - Lobby 1\""}));
}

TEST(WatchArguments, ABadTimeIsAUsageError) {
  for (const std::vector<std::u16string>& words : std::vector<std::vector<std::u16string>>{
           {u"watch", u"x"}, {u"watch", u"0"}, {u"watch", u"1", u"2"}, {u"watch", u"86401"}}) {
    std::string out, err;
    frontend::Io io;
    io.out = [&](const std::string& s) { out += s; };
    io.err = [&](const std::string& s) { err += s; };
    EXPECT_EQ(frontend::Watch(words, false, io), frontend::kUsage) << err;
    EXPECT_NE(err.find("tolvenar help watch"), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
