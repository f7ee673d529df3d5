// The simulated desktop's window events: which changes another process's
// out-of-context hook hears, as Windows and as Wine 8, and when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim.h"
#include "platform/win.h"
#include "tests/common/test_windows.h"

// The case tables here are laid out by hand, a row a case.
// clang-format off

namespace {

// One hook on the test's own thread listens while a second simulated thread, standing for another
// process, makes and changes windows. The callback appends what it is given to one global list,
// which the tests compare with the events they expect. Delivery is not immediate: an event stays
// pending until the hooking thread looks at its queue or waits on a send to another process, so a
// test must do one of these before it reads the list.
struct Heard {
  win::Dword event;
  win::Hwnd window;
  bool operator==(const Heard&) const = default;
};
// Global because a hook callback has no parameter through which a test could pass its own data.
std::vector<Heard> heard;

void WIN_CALLBACK Listen(win::Handle, win::Dword event, win::Hwnd window,
                         std::int32_t, std::int32_t, win::Dword, win::Dword) {
  heard.push_back({event, window});
}

class WinEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    win::sim::Reset();
    heard.clear();
    other_ = win::sim::CreateThread("other process");
    win32_test::RegisterClassOnce("EventsTest");
    // Process and thread 0 take in the whole desktop, and the skip flag then leaves out the test's
    // own windows. The range is inclusive, so both creation and value changes are heard.
    hook_ = win::SetWinEventHook(win::EVENT_OBJECT_CREATE, win::EVENT_OBJECT_VALUECHANGE,
                                 0, Listen, 0, 0,
                                 win::WINEVENT_OUTOFCONTEXT | win::WINEVENT_SKIPOWNPROCESS);
    ASSERT_NE(hook_, 0u);
  }
  void TearDown() override { win::sim::Reset(); }

  // Runs fn as the other process, then lets the hooking thread look at
  // its queue.
  std::vector<Heard> HeardOf(const std::function<void()>& fn) {
    // Clears only what was already delivered. An event still pending from an earlier MakeOthers
    // would arrive at the peek below and be counted as fn's.
    heard.clear();
    win::sim::RunOnThread(other_, fn);
    win::Msg msg;
    // The hook runs inside this call; no message is taken from the queue.
    win::PeekMessageA(&msg, 0, 0, 0, win::PM_NOREMOVE | win::PM_QS_SENDMESSAGE);
    return heard;
  }
  win::Hwnd MakeOthers(const char* className, win::Dword style, win::Hwnd parent = 0) {
    // Filled through the reference capture, so RunOnThread has to finish the lambda before this
    // returns. The events of the making stay pending.
    win::Hwnd made = 0;
    win::sim::RunOnThread(other_, [&] {
      made = win::CreateWindowExA(0, className, "", style, 0, 0, 50, 20, parent, 7, nullptr);
    });
    return made;
  }

  win::sim::ThreadId other_ = 0;
  win::Handle hook_ = 0;
};

TEST_F(WinEvents, AnotherProcesssChangesAsWindowsAndAsWine) {
  const win::Hwnd top = MakeOthers("EventsTest", win::WS_OVERLAPPED);
  const win::Hwnd box = MakeOthers("Button", win::WS_CHILD | win::BS_AUTOCHECKBOX, top);
  const win::Hwnd edit = MakeOthers("Edit", win::WS_CHILD, top);
  HeardOf([] {});  // what making them told
  struct Case {
    const char* change;
    std::function<win::Hwnd()> act;  // gives the window the event is about
    win::Dword windowsEvent;  // 0: none
    bool wineReportsIt;
  };
  // Set by the first case and destroyed by the last, so those two must keep their order.
  win::Hwnd made = 0;
  // Each case starts from the state the one before it left: "shown again" is silent because the
  // window is already visible, and the check is set to 1 just after a click has set it.
  const std::vector<Case> cases = {
      {"a window made", [&] { made = win::CreateWindowExA(0, "EventsTest", "x",
                                  win::WS_OVERLAPPED, 0, 0, 9, 9, 0, 0, nullptr);
                              return made; },
       win::EVENT_OBJECT_CREATE, true},
      {"shown", [&] { win::ShowWindow(top, win::SW_SHOW); return top; },
       win::EVENT_OBJECT_SHOW, false},
      {"shown again", [&] { win::ShowWindow(top, win::SW_SHOW); return top; }, 0, false},
      {"hidden", [&] { win::ShowWindow(top, win::SW_HIDE); return top; },
       win::EVENT_OBJECT_HIDE, false},
      {"caption", [&] { win::SetWindowTextA(top, "new"); return top; },
       win::EVENT_OBJECT_NAMECHANGE, false},
      {"check box clicked", [&] { win::SendMessageA(box, win::BM_CLICK, 0, 0); return box; },
       win::EVENT_OBJECT_STATECHANGE, false},
      {"check set as it was", [&] { win::SendMessageA(box, win::BM_SETCHECK, 1, 0); return box; },
       0, false},
      {"typed into", [&] { win::SendMessageA(edit, win::WM_CHAR, 'a', 0); return edit; },
       win::EVENT_OBJECT_VALUECHANGE, false},
      {"destroyed", [&] { win::DestroyWindow(made); return made; },
       win::EVENT_OBJECT_DESTROY, false},
  };
  // The Windows round must come first. In the second round the box starts checked, so the click
  // clears it and setting it to 1 is a real change; that passes only because Wine reports no state
  // change.
  for (const bool asWine : {false, true}) {
    win::sim::SetWinEventsAsWine(asWine);
    for (const Case& c : cases) {
      win::Hwnd about = 0;
      const auto got = HeardOf([&] { about = c.act(); });
      std::vector<Heard> expected;
      // For "hidden", Windows expects one event and Wine an empty list; for "a window made", both
      // expect the creation.
      if (c.windowsEvent != 0 && (!asWine || c.wineReportsIt)) {
        expected.push_back({c.windowsEvent, about});
      }
      // Whole lists are compared, so an extra event fails a case just as a missing one does.
      EXPECT_EQ(got, expected) << c.change << (asWine ? " (as Wine)" : " (as Windows)");
    }
  }
}

TEST_F(WinEvents, AWindowMadeVisibleIsMadeThenShown) {
  const auto got = HeardOf([] {
    win::CreateWindowExA(0, "EventsTest", "", win::WS_OVERLAPPED | win::WS_VISIBLE, 0, 0,
                         9, 9, 0, 0, nullptr);
  });
  // Stops the test here on a wrong count, since the lines below index both entries.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].event, win::EVENT_OBJECT_CREATE);
  EXPECT_EQ(got[1], (Heard{win::EVENT_OBJECT_SHOW, got[0].window}));
}

TEST_F(WinEvents, OwnProcessSkippedAndNothingHeardBeforeTheQueueIsLookedAt) {
  win::CreateWindowExA(0, "EventsTest", "", win::WS_OVERLAPPED, 0, 0, 9, 9, 0, 0, nullptr);
  win::Msg msg;
  // Without this look the list would be empty whether or not the hook skipped its own process.
  win::PeekMessageA(&msg, 0, 0, 0, win::PM_NOREMOVE);
  EXPECT_TRUE(heard.empty()) << "the hook skips its own process";

  MakeOthers("EventsTest", win::WS_OVERLAPPED);
  EXPECT_TRUE(heard.empty()) << "out of context: heard only when the queue is looked at";
  win::PeekMessageA(&msg, 0, 0, 0, win::PM_NOREMOVE | win::PM_QS_SENDMESSAGE);
  EXPECT_EQ(heard.size(), 1u);

  // Leaves a second event pending while the hook is removed, so the count staying at 1 shows that
  // it was dropped.
  MakeOthers("EventsTest", win::WS_OVERLAPPED);
  ASSERT_TRUE(win::UnhookWinEvent(hook_));
  EXPECT_FALSE(win::UnhookWinEvent(hook_));
  win::PeekMessageA(&msg, 0, 0, 0, win::PM_NOREMOVE);
  EXPECT_EQ(heard.size(), 1u) << "an unhooked hook hears nothing more, pending or not";
}

// A window that makes a top-level window when it is sent WM_USER.
win::LResult WIN_CALLBACK MakesAWindowProc(win::Hwnd window, win::Uint message, win::WParam wParam,
                                           win::LParam lParam) {
  if (message == win::WM_USER) {
    win::CreateWindowExA(0, "EventsTest", "", win::WS_OVERLAPPED, 0, 0, 9, 9, 0, 0, nullptr);
    // Tells the sender that this branch answered; DefWindowProcA gives 0 for WM_USER.
    return 1;
  }
  return win::DefWindowProcA(window, message, wParam, lParam);
}

// The sender waits on the other process's answer, and hears its events
// meanwhile: the hook has run when the send returns. A send within the
// process is no wait.
TEST_F(WinEvents, HeardWhileASendToAnotherProcessWaits) {
  win32_test::RegisterClassOnce("EventsMaker", MakesAWindowProc);
  const win::Hwnd others = MakeOthers("EventsMaker", win::WS_OVERLAPPED);
  HeardOf([] {});  // what making it told
  // HeardOf returns a copy and leaves the global list filled, so it is emptied before the send.
  heard.clear();
  ASSERT_EQ(win::SendMessageA(others, win::WM_USER, 0, 0), 1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].event, win::EVENT_OBJECT_CREATE);

  heard.clear();
  const win::Hwnd own = win::CreateWindowExA(0, "EventsTest", "", win::WS_OVERLAPPED, 0, 0,
                                             9, 9, 0, 0, nullptr);
  // Leaves an event pending, so that the send below would have something to deliver if it counted
  // as a wait.
  MakeOthers("EventsTest", win::WS_OVERLAPPED);
  win::SendMessageA(own, win::WM_NULL, 0, 0);
  EXPECT_TRUE(heard.empty()) << "a send to the thread's own window hears nothing";
}

// The wait that handles no events blocks for window events alone.
TEST_F(WinEvents, WaitingForSentMessagesWakesForAnEventAndNotForPostedInput) {
  const win::Hwnd own = win::CreateWindowExA(0, "EventsTest", "", win::WS_OVERLAPPED, 0, 0,
                                             9, 9, 0, 0, nullptr);
  win::PostMessageA(own, win::WM_USER, 0, 0);  // stays queued throughout
  // No handles are given, so only a sent message or a window event could end this wait early. It
  // runs its full 200 ms of virtual time.
  EXPECT_EQ(win::MsgWaitForMultipleObjects(0, nullptr, 0, 200, win::QS_SENDMESSAGE),
            win::WAIT_TIMEOUT);
  EXPECT_EQ(win::sim::NowMs(), 200u);
  // The time is absolute: the wait below starts at 200 and wakes at 350, long before its own limit
  // at 1200.
  win::sim::ScheduleAt(350, other_, [] {
    win::CreateWindowExA(0, "EventsTest", "", win::WS_OVERLAPPED, 0, 0, 9, 9, 0, 0, nullptr);
  });
  EXPECT_EQ(win::MsgWaitForMultipleObjects(0, nullptr, 0, 1000, win::QS_SENDMESSAGE),
            win::WAIT_OBJECT_0);
  EXPECT_EQ(win::sim::NowMs(), 350u);
  EXPECT_EQ(win::MsgWaitForMultipleObjects(0, nullptr, 0, 1000, win::QS_ALLINPUT),
            win::WAIT_OBJECT_0);
  EXPECT_EQ(win::sim::NowMs(), 350u) << "the posted message is input";
}

}  // namespace
