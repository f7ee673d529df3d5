// The one wait of the library: its limit on the seam's clock, the
// timed-out flag, and no spinning when a pass does not wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "client/wait.h"
#include "platform/forms/forms.h"
#include "platform/sim/sim.h"
#include "tests/common/test_windows.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

class Wait : public SimDesktop {
 protected:
  void SetUp() override {
    SimDesktop::SetUp();
    other_ = win::sim::CreateThread("another process");
    win32_test::RegisterClassOnce("WaitTest");
  }
  void TearDown() override {
    SetWaitLimit(kDefaultWaitLimitMs);
    SimDesktop::TearDown();
  }
  // A top-level window of the other process, made at `atMs`.
  void MakeAt(std::uint64_t atMs, const char* caption) {
    win::sim::ScheduleAt(atMs, other_, [caption] {
      win::CreateWindowExA(0, "WaitTest", caption, win::WS_OVERLAPPED, 0, 0, 9, 9, 0, 0, nullptr);
    });
  }
  win::Hwnd MakeNow(const char* caption) {
    win::Hwnd made = 0;
    win::sim::RunOnThread(other_, [&] {
      made = win::CreateWindowExA(0, "WaitTest", caption, win::WS_OVERLAPPED, 0, 0, 9, 9, 0, 0,
                                  nullptr);
    });
    return made;
  }
  win::sim::ThreadId other_ = 0;
};

std::string Caption(win::Hwnd window) {
  char text[64] = {};
  win::GetWindowTextA(window, text, sizeof text);
  return text;
}

// Made at 1,234 ms, between two fallbacks: a wait hears of it at once, as
// Windows and as Wine, whether or not its pass handles events.
TEST_F(Wait, ReactsAtOnceToAWindowAnotherProcessMakes) {
  for (const bool asWine : {false, true}) {
    for (const bool handlesEvents : {false, true}) {
      win::sim::SetWinEventsAsWine(asWine);
      const std::string caption =
          std::string("target") + (asWine ? "w" : "") + (handlesEvents ? "e" : "");
      const std::uint64_t start = win::sim::NowMs();
      MakeAt(start + 1'234, caption.c_str());
      wait::Operation operation;
      int passes = 0;
      EXPECT_TRUE(wait::Until(
          [&] {
            ++passes;
            return win::FindWindowA("WaitTest", caption.c_str()) != 0;
          },
          handlesEvents ? wait::Events::Handle : wait::Events::Leave));
      EXPECT_EQ(win::sim::NowMs() - start, 1'234u) << caption;
      EXPECT_LE(passes, 7 + 1'234 / static_cast<int>(wait::kFallbackMs) + 2) << caption;
    }
  }
}

// No event tells another process of a caption under Wine: the fallback's
// pass sees it.
TEST_F(Wait, ACaptionChangeIsSeenAtOnceAsWindowsAndAtTheFallbackAsWine) {
  for (const bool asWine : {false, true}) {
    win::sim::SetWinEventsAsWine(asWine);
    const win::Hwnd window = MakeNow("before");
    const std::uint64_t start = win::sim::NowMs();
    win::sim::ScheduleAt(start + 1'234, other_, [window] { win::SetWindowTextA(window, "after"); });
    wait::Operation operation;
    EXPECT_TRUE(wait::Until([&] { return Caption(window) == "after"; }, wait::Events::Leave));
    const std::uint64_t took = win::sim::NowMs() - start;
    if (asWine) {
      EXPECT_GT(took, 1'234u);
      EXPECT_LE(took, 1'234u + wait::kFallbackMs);
    } else {
      EXPECT_EQ(took, 1'234u);
    }
  }
}

// A wait that leaves the application's events alone leaves its input
// queued; the input must not wake the wait again and again.
TEST_F(Wait, AWaitThatLeavesEventsIsNotWokenByTheApplicationsInput) {
  win32_test::TopLevel own("WaitTest", "own");
  win::PostMessageA(own.get(), win::WM_USER, 0, 0);
  ASSERT_TRUE(SetWaitLimit(2'000));
  wait::Operation operation;
  int passes = 0;
  EXPECT_FALSE(wait::Until([&] { return ++passes < 0; }, wait::Events::Leave));
  EXPECT_LE(passes, 7 + 2'000 / static_cast<int>(wait::kFallbackMs) + 1);
  win::Msg msg;
  EXPECT_TRUE(win::PeekMessageA(&msg, own.get(), win::WM_USER, win::WM_USER, win::PM_REMOVE))
      << "the input is still there";
}

win::Uint handledMessage = 0;
win::LResult WIN_CALLBACK RecordingProc(win::Hwnd window, win::Uint message, win::WParam wParam,
                                        win::LParam lParam) {
  if (message == win::WM_USER) handledMessage = message;
  return win::DefWindowProcA(window, message, wParam, lParam);
}

// A wait handles the application's events itself: its pass need not, and
// the input wakes it.
TEST_F(Wait, AWaitHandlesTheApplicationsInputAndWakesForIt) {
  win32_test::RegisterClassOnce("WaitRecording", RecordingProc);
  win32_test::TopLevel own("WaitRecording", "own");
  handledMessage = 0;
  const std::uint64_t start = win::sim::NowMs();
  At(start + 777, [&] { win::PostMessageA(own.get(), win::WM_USER, 0, 0); });
  wait::Operation operation;
  EXPECT_TRUE(wait::Until([&] { return handledMessage == win::WM_USER; }));
  EXPECT_EQ(win::sim::NowMs() - start, 777u);
}

// The events are handled before each pass, so the first pass already sees
// what the application did with what was pending.
TEST_F(Wait, TheApplicationsEventsAreHandledBeforeEachPass) {
  win32_test::RegisterClassOnce("WaitRecording", RecordingProc);
  win32_test::TopLevel own("WaitRecording", "own");
  handledMessage = 0;
  win::PostMessageA(own.get(), win::WM_USER, 0, 0);
  wait::Operation operation;
  int passes = 0;
  EXPECT_TRUE(wait::Until([&] {
    ++passes;
    return handledMessage == win::WM_USER;
  }));
  EXPECT_EQ(passes, 1);
}

// Each pass makes the other process change a caption, which it reports:
// the passes still come no faster than a slice apart.
TEST_F(Wait, AClientThatAnswersEveryPassDoesNotDriveThePassesFaster) {
  const win::Hwnd window = MakeNow("count");
  ASSERT_TRUE(SetWaitLimit(1'000));
  wait::Operation operation;
  int passes = 0;
  EXPECT_FALSE(wait::Until(
      [&] {
        ++passes;
        win::sim::RunOnThread(other_,
                              [&] { win::SetWindowTextA(window, std::to_string(passes).c_str()); });
        return false;
      },
      wait::Events::Leave));
  // One early look at the first news of the burst, then a slice a pass.
  EXPECT_LE(passes, 1'000 / static_cast<int>(wait::kSliceMs) + 2);
  EXPECT_GE(passes, 1'000 / static_cast<int>(wait::kSliceMs) - 1)
      << "each answer is looked at a slice later, not at the fallback";
}

TEST_F(Wait, EndsAtTheLimitOnTheClockAndSaysSo) {
  ASSERT_TRUE(SetWaitLimit(5'000));
  wait::Operation operation;
  const std::uint64_t start = win::sim::NowMs();
  int passes = 0;
  EXPECT_FALSE(wait::Until([&] {
    ++passes;
    return false;
  }));
  EXPECT_TRUE(LastWaitTimedOut());
  EXPECT_GE(win::sim::NowMs() - start, 5'000u);
  EXPECT_LT(win::sim::NowMs() - start, 5'000u + 2 * forms::kIdleWaitMs);
  // One slice a pass: no pass without a wait.
  EXPECT_LE(passes, 5'000 / static_cast<int>(forms::kIdleWaitMs) + 1);
}

// Between passes the wait blocks: with nothing happening the interval
// doubles from a slice to the fallback, whether or not its pass handles the
// application's events.
TEST_F(Wait, WithNothingHappeningPassesAtTheFallbacksPace) {
  for (const bool handlesEvents : {false, true}) {
    ASSERT_TRUE(SetWaitLimit(5'000));
    wait::Operation operation;
    int passes = 0;
    EXPECT_FALSE(wait::Until([&] { return ++passes < 0; },
                             handlesEvents ? wait::Events::Handle : wait::Events::Leave));
    // 10, 20, ... 320 ms (630 ms in 7 passes), then 500 ms at a time.
    const int backOff = 7;
    const int steady = (5'000 - 630) / static_cast<int>(wait::kFallbackMs);
    EXPECT_LE(passes, backOff + steady + 2) << handlesEvents;
    EXPECT_GE(passes, backOff + steady) << handlesEvents;
  }
}

// After ten quiet seconds the interval grows on to the long fallback; news
// brings it back to a slice.
TEST_F(Wait, AfterALongQuietPassesAtTheLongFallbacksPace) {
  ASSERT_TRUE(SetWaitLimit(30'000));
  MakeAt(win::sim::NowMs() + 20'000, "news");
  wait::Operation operation;
  std::vector<std::uint64_t> passesAt;
  EXPECT_FALSE(wait::Until(
      [&] {
        passesAt.push_back(win::sim::NowMs());
        return false;
      },
      wait::Events::Leave));
  const std::uint64_t start = passesAt.front();
  const auto passesBetween = [&](std::uint64_t fromMs, std::uint64_t toMs) {
    return std::count_if(passesAt.begin(), passesAt.end(), [&](std::uint64_t at) {
      return at >= start + fromMs && at < start + toMs;
    });
  };
  // The fallback's pace up to ten seconds, then every two seconds.
  EXPECT_EQ(passesBetween(5'000, 10'000), 10);
  EXPECT_LE(passesBetween(12'000, 20'000), 8'000 / static_cast<int>(wait::kLongFallbackMs) + 1);
  EXPECT_GE(passesBetween(12'000, 20'000), 8'000 / static_cast<int>(wait::kLongFallbackMs));
  // The window made at 20 s is news: a pass at once, then a slice again.
  EXPECT_TRUE(std::find(passesAt.begin(), passesAt.end(), start + 20'000) != passesAt.end());
  EXPECT_GE(passesBetween(20'000, 21'000), 5);
}

// Under Wine a window is made hidden and shown later without an event (a
// popup menu): the wait sees the show within a millisecond, not a slice
// later. As on Windows, the show's own event wakes it.
TEST_F(Wait, AWindowMadeHiddenIsSeenTheMomentItShows) {
  for (const bool asWine : {false, true}) {
    win::sim::SetWinEventsAsWine(asWine);
    const std::uint64_t start = win::sim::NowMs();
    win::Hwnd made = 0;
    win::sim::ScheduleAt(start + 1'234, other_, [&made] {
      made = win::CreateWindowExA(0, "WaitTest", "shown later", win::WS_OVERLAPPED, 0, 0, 9, 9, 0,
                                  0, nullptr);
    });
    win::sim::ScheduleAt(start + 1'238, other_, [&made] { win::ShowWindow(made, win::SW_SHOW); });
    wait::Operation operation;
    EXPECT_TRUE(
        wait::Until([&] { return made != 0 && win::IsWindowVisible(made); }, wait::Events::Leave));
    EXPECT_LE(win::sim::NowMs() - start, 1'239u) << asWine;
    win::sim::RunOnThread(other_, [made] { win::DestroyWindow(made); });
  }
}

// A window made and left hidden is watched for a short while only: the
// wait then goes back to its quiet pace.
TEST_F(Wait, AWindowLeftHiddenIsWatchedOnlyBriefly) {
  win::sim::SetWinEventsAsWine(true);
  ASSERT_TRUE(SetWaitLimit(2'000));
  MakeAt(win::sim::NowMs() + 1'234, "never shown");
  wait::Operation operation;
  int passes = 0;
  EXPECT_FALSE(wait::Until([&] { return ++passes < 0; }, wait::Events::Leave));
  // The quiet pace before and after, and about one pass a slice while the
  // window is new; no pass for each millisecond it is watched.
  EXPECT_LE(passes, 7 + 2'000 / static_cast<int>(wait::kFallbackMs) + 2 +
                        static_cast<int>(wait::kShowWatchMs / wait::kSliceMs) + 1);
}

// A window of the other process that makes a hidden window each time it
// is sent or posted WM_USER.
win::LResult WIN_CALLBACK MakerProc(win::Hwnd window, win::Uint message, win::WParam wParam,
                                    win::LParam lParam) {
  if (message == win::WM_USER) {
    win::CreateWindowExA(0, "WaitTest", "made hidden", win::WS_OVERLAPPED, 0, 0, 9, 9, 0, 0,
                         nullptr);
    return 0;
  }
  return win::DefWindowProcA(window, message, wParam, lParam);
}

// Under Wine the client makes windows while the wait looks at those it
// watches, and Wine hands their events to the wait's hook inside
// IsWindow: a burst heard in the middle of that look leaves the look and
// the wait whole (ASan would see a read of freed memory otherwise).
TEST_F(Wait, WindowsHeardMadeWhileTheWaitLooksAtItsOwnAreWatchedToo) {
  win::sim::SetWinEventsAsWine(true);
  win::sim::SetOthersRunInsideWindowQueries(true);
  win32_test::RegisterClassOnce("WaitMaker", MakerProc);
  win::Hwnd maker = 0;
  win::sim::RunOnThread(other_, [&] {
    maker = win::CreateWindowExA(0, "WaitMaker", "", win::WS_OVERLAPPED, 0, 0, 9, 9, 0, 0, nullptr);
  });
  wait::Operation operation;
  int passes = 0;
  EXPECT_TRUE(wait::Until(
      [&] {
        for (int i = 0; i < 8; ++i) win::PostMessageA(maker, win::WM_USER, 0, 0);
        return ++passes == 6;
      },
      wait::Events::Leave));
  EXPECT_EQ(passes, 6);
}

TEST_F(Wait, SucceedsWhenThePassDoesAndClearsTheFlagAtTheNextOperation) {
  ASSERT_TRUE(SetWaitLimit(100));
  {
    wait::Operation first;
    EXPECT_FALSE(wait::Until([] { return false; }, wait::Events::Leave));
  }
  ASSERT_TRUE(LastWaitTimedOut());
  {
    wait::Operation second;
    EXPECT_FALSE(LastWaitTimedOut());
    bool ready = false;
    At(win::sim::NowMs() + 50, [&] { ready = true; });
    EXPECT_TRUE(wait::Until([&] { return ready; }));
    // An operation inside another keeps what the outer one's waits found.
    { wait::Operation inner; }
    EXPECT_FALSE(LastWaitTimedOut());
  }
  EXPECT_FALSE(LastWaitTimedOut());
}

TEST_F(Wait, ZeroWaitsForEverAndANegativeLimitIsRefused) {
  ASSERT_TRUE(SetWaitLimit(0));
  EXPECT_FALSE(SetWaitLimit(-1));
  EXPECT_EQ(GetWaitLimit(), 0);
  wait::Operation operation;
  bool ready = false;
  At(10 * 60'000, [&] { ready = true; });  // long past the default limit
  EXPECT_TRUE(wait::Until([&] { return ready; }));
  EXPECT_FALSE(LastWaitTimedOut());
}

}  // namespace
}  // namespace tolvenar::testing
