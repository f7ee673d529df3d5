// The simulated desktop's seed: what it varies, within what bounds, that
// the same seed gives the same run, and that without one nothing changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/sim/seed.h"
#include "platform/sim/sim.h"
#include "platform/win.h"
#include "tests/common/test_windows.h"
#include "tests/seeds/session_play.h"

namespace {

// Every test leaves the desktop unseeded, as the other tests expect it.
class Seeded : public ::testing::Test {
 protected:
  void TearDown() override {
    win::sim::SetSeed(0);
    win::sim::Reset();
  }
};

TEST_F(Seeded, DelaysStayWithinTheirBoundsAndVary) {
  struct Row {
    std::uint32_t ms, minPercent, maxPercent;
  };
  const Row rows[] = {{300, 50, 200}, {100, 100, 100},           {1, 50, 200},
                      {200, 200, 50}, {4'000'000'000u, 50, 200}, {0, 50, 200}};
  for (const Row& row : rows) {
    const std::uint64_t low =
        std::uint64_t{row.ms} * std::min(row.minPercent, row.maxPercent) / 100;
    const std::uint64_t high = std::min<std::uint64_t>(
        std::uint64_t{row.ms} * std::max(row.minPercent, row.maxPercent) / 100, UINT32_MAX);
    std::set<std::uint32_t> seen;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      win::sim::SetSeed(seed);
      const std::uint32_t delay = win::sim::SeededDelay(row.ms, row.minPercent, row.maxPercent);
      EXPECT_GE(delay, low) << row.ms << " ms, seed " << seed;
      EXPECT_LE(delay, high) << row.ms << " ms, seed " << seed;
      seen.insert(delay);
    }
    EXPECT_EQ(seen.size() > 1, high > low) << row.ms << " ms";
    win::sim::SetSeed(0);
    EXPECT_EQ(win::sim::SeededDelay(row.ms, row.minPercent, row.maxPercent), row.ms);
  }
}

// One library session's whole run: its transcript with the times, and
// every seam call the library made.
struct FullRun {
  std::vector<std::string> entries;
  std::vector<std::string> calls;
  bool operator==(const FullRun&) const = default;
};

FullRun PlayWithTimes(const std::string& sessionName) {
  const auto sessions = library_scenarios::All();
  const auto session = std::find_if(sessions.begin(), sessions.end(),
                                    [&](const auto& each) { return each.name == sessionName; });
  EXPECT_NE(session, sessions.end()) << sessionName;
  FullRun full;
  if (session == sessions.end()) return full;
  const auto desktop = practice::BeginSimulatedDesktop();
  win::sim::StartCallRecord();
  session_play::PlayLibrarySession(desktop, *session);
  win::sim::StopCallRecord();
  for (const auto& entry : practice::Transcript()) {
    full.entries.push_back(std::to_string(entry.ms) + " " + library_scenarios::Line(entry));
  }
  for (const auto& call : win::sim::RecordedCalls()) full.calls.push_back(win::sim::Describe(call));
  desktop.Stop();
  return full;
}

TEST_F(Seeded, TheSameSeedGivesTheSameRunAndNoSeedTheFixedOne) {
  const std::string session = "InstantMessagesSentCheckedReadAndAnswered";
  const FullRun fixed = PlayWithTimes(session);
  ASSERT_FALSE(fixed.entries.empty());

  std::set<std::vector<std::string>> timings;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    win::sim::SetSeed(seed);
    const FullRun first = PlayWithTimes(session);
    const FullRun again = PlayWithTimes(session);
    EXPECT_EQ(first, again) << "seed " << seed;
    timings.insert(first.entries);
  }
  // The client's rhythm reaches the transcript's times.
  EXPECT_GT(timings.size(), 1u);

  // Seed 0 after a seeded run is the run without a seed.
  win::sim::SetSeed(0);
  EXPECT_EQ(PlayWithTimes(session), fixed);
}

class ChildrenArriving : public Seeded {
 protected:
  void SetUp() override {
    win::sim::Reset();
    client_ = win::sim::CreateThread("client");
    win32_test::RegisterClassOnce("SeedParent");
  }

  // The other thread makes a window with five children at 1 s; the
  // application looks for them every millisecond till 2 s. Each look
  // gives how many it found, in child order.
  std::vector<std::size_t> Looks(bool shownBeforeChildren) {
    win::Hwnd parent = 0;
    made_.clear();
    win::sim::ScheduleAt(1'000, client_, [&, shownBeforeChildren] {
      const win::Dword style = win::WS_OVERLAPPED | (shownBeforeChildren ? win::WS_VISIBLE : 0);
      parent =
          win::CreateWindowExA(0, "SeedParent", "parent", style, 0, 0, 300, 200, 0, 0, nullptr);
      for (int i = 0; i < 5; ++i) {
        made_.push_back(win::CreateWindowExA(0, "SeedParent", "", win::WS_CHILD | win::WS_VISIBLE,
                                             0, 0, 10, 10, parent, 0, nullptr));
        // The thread that made it sees it at once.
        EXPECT_EQ(win::FindWindowExA(parent, i == 0 ? 0 : made_[i - 1], nullptr, nullptr),
                  made_.back());
      }
      if (!shownBeforeChildren) win::ShowWindow(parent, win::SW_SHOW);
    });
    std::vector<std::size_t> looks;
    while (win::sim::NowMs() < 2'000) {
      win::Sleep(1);
      if (parent == 0) continue;
      std::vector<win::Hwnd> found;
      for (win::Hwnd child = win::FindWindowExA(parent, 0, nullptr, nullptr); child != 0;
           child = win::FindWindowExA(parent, child, nullptr, nullptr)) {
        found.push_back(child);
      }
      // Children come in creation order: what is found is the first few.
      EXPECT_TRUE(std::equal(found.begin(), found.end(), made_.begin()))
          << "at " << win::sim::NowMs() << " ms";
      looks.push_back(found.size());
    }
    return looks;
  }

  win::sim::ThreadId client_ = 0;
  std::vector<win::Hwnd> made_;
};

TEST_F(ChildrenArriving, AtOnceWithoutASeed) {
  const auto looks = Looks(true);
  ASSERT_FALSE(looks.empty());
  EXPECT_EQ(*std::min_element(looks.begin(), looks.end()), 5u);
}

TEST_F(ChildrenArriving, InTheirOrderWithinTheLongestGapsUnderASeed) {
  bool someCameLater = false;
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    win::sim::SetSeed(seed);
    win::sim::Reset();
    SetUp();
    const auto looks = Looks(true);
    ASSERT_FALSE(looks.empty()) << "seed " << seed;
    EXPECT_TRUE(std::is_sorted(looks.begin(), looks.end())) << "seed " << seed;
    // All there once each gap has passed: never a different final tree.
    const std::size_t allBy = 5 * win::sim::kLongestChildArrivalGapMs;
    ASSERT_GT(looks.size(), allBy);
    EXPECT_EQ(looks[allBy], 5u) << "seed " << seed;
    EXPECT_EQ(looks.back(), 5u) << "seed " << seed;
    someCameLater = someCameLater || looks.front() < 5;
  }
  EXPECT_TRUE(someCameLater);
}

class ChildrenArrivingUnderASeed : public ChildrenArriving,
                                   public ::testing::WithParamInterface<std::uint64_t> {
 protected:
  void SetUp() override {
    win::sim::SetSeed(GetParam());
    ChildrenArriving::SetUp();
  }
};

TEST_P(ChildrenArrivingUnderASeed, AllAtOnceWhenTheTreeIsBuiltBeforeItShows) {
  const auto looks = Looks(false);
  ASSERT_FALSE(looks.empty());
  EXPECT_EQ(*std::min_element(looks.begin(), looks.end()), 5u);
}

INSTANTIATE_TEST_SUITE_P(ChildrenArriving, ChildrenArrivingUnderASeed,
                         ::testing::Range<std::uint64_t>(1, 11),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// Two other threads, each with a message posted to its window: the order
// in which they handle them at the application's next look at its queue.
std::vector<std::string> handled;

win::LResult WIN_CALLBACK NoteHandled(win::Hwnd window, win::Uint message, win::WParam wParam,
                                      win::LParam lParam) {
  if (message == win::WM_USER) handled.push_back(std::to_string(wParam));
  return win::DefWindowProcA(window, message, wParam, lParam);
}

std::string TurnOrder() {
  win::sim::Reset();
  handled.clear();
  win32_test::RegisterClassOnce("SeedTurns", NoteHandled);
  std::vector<win::Hwnd> windows;
  for (int i = 0; i < 3; ++i) {
    const auto thread = win::sim::CreateThread("thread " + std::to_string(i));
    win::sim::RunOnThread(thread, [&] {
      windows.push_back(win::CreateWindowExA(0, "SeedTurns", "", win::WS_OVERLAPPED, 0, 0, 10, 10,
                                             0, 0, nullptr));
    });
  }
  for (std::size_t i = 0; i < windows.size(); ++i)
    win::PostMessageA(windows[i], win::WM_USER, i, 0);
  win::Msg msg;
  win::PeekMessageA(&msg, 0, 0, 0, win::PM_NOREMOVE);
  std::string order;
  for (const auto& each : handled) order += each;
  return order;
}

TEST_F(Seeded, TurnOrderIsFixedWithoutASeedAndChosenByOne) {
  EXPECT_EQ(TurnOrder(), "012");
  std::set<std::string> orders;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    win::sim::SetSeed(seed);
    const std::string order = TurnOrder();
    EXPECT_EQ(TurnOrder(), order) << "seed " << seed;
    std::string sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "012") << "seed " << seed << ": every thread gets its turn";
    orders.insert(order);
  }
  EXPECT_EQ(orders.size(), 6u);
  win::sim::SetSeed(0);
  EXPECT_EQ(TurnOrder(), "012");
}

}  // namespace
