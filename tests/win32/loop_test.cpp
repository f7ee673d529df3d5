// The message loop routines with our records: posting, peeking and
// dispatching a message, a timer procedure, and the wait with a limit.
#include "tests/common/test_windows.h"

namespace {

constexpr win::Uint kPing = win::WM_USER + 0x31;

// PingProc fills in only the window and the two parameters; the other fields, message among them,
// keep their zero start values.
win::Msg g_received;
int g_pings = 0;

win::LResult WIN_CALLBACK PingProc(win::Hwnd window, win::Uint message, win::WParam wParam,
                                   win::LParam lParam) {
  if (message == kPing) {
    ++g_pings;
    g_received.hwnd = window;
    g_received.wParam = wParam;
    g_received.lParam = lParam;
    return 77;
  }
  return win::DefWindowProcA(window, message, wParam, lParam);
}

int g_ticks = 0;
std::uintptr_t g_tickId = 0;

void WIN_CALLBACK TickProc(win::Hwnd, win::Uint message, std::uintptr_t id, win::Dword) {
  if (message == win::WM_TIMER) {
    ++g_ticks;
    g_tickId = id;
  }
}

// Runs the loop until done() or the limit; false when the limit came first.
template <class Done>
bool PumpUntil(Done done, std::uint64_t limitMs) {
  const std::uint64_t start = win::GetTickCount64();
  while (!done()) {
    const std::uint64_t elapsed = win::GetTickCount64() - start;
    if (elapsed >= limitMs) return false;
    win::MsgWaitForMultipleObjects(0, nullptr, 0, static_cast<win::Dword>(limitMs - elapsed),
                                   win::QS_ALLINPUT);
    win::Msg msg;
    while (win::PeekMessageA(&msg, 0, 0, 0, win::PM_REMOVE)) {
      win::TranslateMessage(&msg);
      win::DispatchMessageA(&msg);
    }
  }
  return true;
}

TEST(MessageLoop, PostedMessageKeepsItsFieldsThroughPeekAndDispatch) {
  win32_test::RegisterClassOnce("TolvenarLoopWindow", PingProc);
  win32_test::TopLevel window("TolvenarLoopWindow", "Tolvenar loop");
  ASSERT_NE(window.get(), 0u);

  const win::LParam lParam = -12345;
  ASSERT_TRUE(win::PostMessageA(window.get(), kPing, 0xBEEF, lParam));
  win::Msg msg;
  ASSERT_TRUE(win::PeekMessageA(&msg, window.get(), kPing, kPing, win::PM_REMOVE));
  EXPECT_EQ(msg.hwnd, window.get());
  EXPECT_EQ(msg.message, kPing);
  EXPECT_EQ(msg.wParam, 0xBEEFu);
  EXPECT_EQ(msg.lParam, lParam);
  // The first peek removed the message, so there is no second one; the dispatch below uses the
  // copy in msg.
  EXPECT_EQ(win::PeekMessageA(&msg, window.get(), kPing, kPing, win::PM_REMOVE), 0);

  // g_pings is never set back to zero, so the test compares with the count it finds.
  const int before = g_pings;
  EXPECT_EQ(win::DispatchMessageA(&msg), 77);
  EXPECT_EQ(g_pings, before + 1);
  EXPECT_EQ(g_received.hwnd, window.get());
  EXPECT_EQ(g_received.lParam, lParam);

  // Sent messages run at once and return the procedure's result.
  EXPECT_EQ(win::SendMessageA(window.get(), kPing, 1, 2), 77);
  EXPECT_EQ(g_pings, before + 2);
}

TEST(MessageLoop, TimerProcedureIsCalledFromTheLoop) {
  g_ticks = 0;
  // Without a window the system chooses the timer's id, so the returned value is the one to kill
  // and compare.
  const std::uintptr_t id = win::SetTimer(0, 0, 10, TickProc);
  ASSERT_NE(id, 0u);
  const bool ticked = PumpUntil([] { return g_ticks >= 2; }, 5000);
  // Killed before the assertion on ticked, which would leave the test with the timer still
  // running.
  EXPECT_TRUE(win::KillTimer(0, id));
  ASSERT_TRUE(ticked) << "no timer tick within 5 s";
  EXPECT_EQ(g_tickId, id);
}

TEST(MessageLoop, WaitWithNothingToDoTimesOutAfterItsLimit) {
  win::Msg msg;
  // A message left over from before could end the wait early, so the queue is emptied first,
  // without dispatching.
  while (win::PeekMessageA(&msg, 0, 0, 0, win::PM_REMOVE)) {
  }
  const std::uint64_t start = win::GetTickCount64();
  EXPECT_EQ(win::MsgWaitForMultipleObjects(0, nullptr, 0, 100, win::QS_ALLINPUT),
            win::WAIT_TIMEOUT);
  // The tick count has a resolution of about 16 ms.
  EXPECT_GE(win::GetTickCount64() - start, 80u);
}

}  // namespace
