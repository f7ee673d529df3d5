// The window routines of the seam, as the library relies on them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/sim/sim.h"
#include "platform/win.h"

namespace {

// Runs the window calls against the simulated window system, resetting it before each test. The
// fixture registers two classes on one pass-through window procedure and makes a single top-level
// window; tests hang children from it and compare handles, texts, return values and the virtual
// clock. A posted message or a timer shows its effect once the test pumps the queue, so the order
// of calls within a test is part of what it checks.
win::LResult WIN_CALLBACK PlainProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                    win::LParam lParam) {
  return win::DefWindowProcA(hwnd, message, wParam, lParam);
}

class Seam : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset has to precede the registrations: each test registers the same two names, and a
    // name still registered would make RegisterClassA return 0.
    win::sim::Reset();
    win::WndClass wc;
    wc.wndProc = PlainProc;
    wc.className = "Test Parent";
    ASSERT_NE(win::RegisterClassA(&wc), 0);
    wc.className = "Test Child";
    ASSERT_NE(win::RegisterClassA(&wc), 0);
    parent_ = Make("Test Parent", "Parent", 0);
  }
  // A parent of 0 gives a top-level window, any other a WS_CHILD one. WS_VISIBLE is never set, so
  // the searches below must find hidden windows too.
  static win::Hwnd Make(const char* cls, const char* caption, win::Hwnd parent) {
    return win::CreateWindowExA(0, cls, caption, parent != 0 ? win::WS_CHILD : 0, 0, 0, 10, 10,
                                parent, 0, nullptr);
  }
  win::Hwnd parent_ = 0;
};

TEST_F(Seam, FindWindowExWalksChildrenInCreationOrder) {
  const win::Hwnd first = Make("Test Child", "one", parent_);
  const win::Hwnd other = Make("Edit", "", parent_);
  const win::Hwnd second = Make("Test Child", "two", parent_);
  EXPECT_EQ(win::FindWindowExA(parent_, 0, "Test Child", nullptr), first);
  // The search starts behind the given child, so passing the last result walks the matches; here
  // it skips the Edit in between.
  EXPECT_EQ(win::FindWindowExA(parent_, first, "Test Child", nullptr), second);
  EXPECT_EQ(win::FindWindowExA(parent_, second, "Test Child", nullptr), 0u);
  // With neither class nor caption given, the next sibling of whatever class matches.
  EXPECT_EQ(win::FindWindowExA(parent_, first, nullptr, nullptr), other);
}

TEST_F(Seam, FindWindowExMatchesClassAndCaptionWithoutRegardToCase) {
  const win::Hwnd child = Make("Test Child", "Lobby", parent_);
  EXPECT_EQ(win::FindWindowExA(parent_, 0, "TEST CHILD", nullptr), child);
  EXPECT_EQ(win::FindWindowExA(parent_, 0, "test child", "Lobby"), child);
  EXPECT_EQ(win::FindWindowExA(parent_, 0, "Test Child", "LOBBY"), child);
  // Names must match whole: a prefix finds nothing.
  EXPECT_EQ(win::FindWindowExA(parent_, 0, "Test Child", "Lobb"), 0u);
  EXPECT_EQ(win::FindWindowExA(parent_, 0, "Test Chil", nullptr), 0u);
}

TEST_F(Seam, FindWindowExAfterAWindowThatIsNoChildFindsNothing) {
  Make("Test Child", "a", parent_);
  const win::Hwnd stranger = Make("Test Parent", "elsewhere", 0);
  // "a" would match, but a starting point outside the parent's children must not restart the
  // search from the first child.
  EXPECT_EQ(win::FindWindowExA(parent_, stranger, "Test Child", nullptr), 0u);
}

TEST_F(Seam, ParentZeroSearchesTheTopLevelWindows) {
  const win::Hwnd child = Make("Test Child", "inside", parent_);
  EXPECT_EQ(win::FindWindowExA(0, 0, "Test Parent", nullptr), parent_);
  EXPECT_EQ(win::FindWindowA("Test Parent", "Parent"), parent_);
  // A child is no top-level window.
  EXPECT_EQ(win::FindWindowExA(0, 0, "Test Child", nullptr), 0u);
  // Shows that the 0 above comes from the search and not from a failed creation.
  EXPECT_NE(child, 0u);
}

TEST_F(Seam, GetWindowTextCopiesAtMostSizeMinusOneAndANul) {
  const win::Hwnd child = Make("Test Child", "Hello", parent_);
  EXPECT_EQ(win::GetWindowTextLengthA(child), 5);
  struct Case {
    std::int32_t size;
    std::string expected;
  };
  // The size counts the NUL, the result does not: size 5 holds "Hell" plus NUL and returns 4, size
  // 1 holds the NUL alone and returns 0.
  for (const Case& c : {Case{6, "Hello"}, Case{5, "Hell"}, Case{1, ""}, Case{100, "Hello"}}) {
    char buffer[128];
    // The fill makes a stray write at buffer[size] visible; the largest size, 100, still indexes
    // inside the 128 bytes.
    std::memset(buffer, 'x', sizeof buffer);
    const std::int32_t copied = win::GetWindowTextA(child, buffer, c.size);
    EXPECT_EQ(copied, static_cast<std::int32_t>(c.expected.size())) << c.size;
    EXPECT_EQ(std::string(buffer), c.expected) << c.size;
    EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer, size " << c.size;
  }
}

TEST_F(Seam, WindowZeroIsANoOpThatReturnsZero) {
  EXPECT_EQ(win::SendMessageA(0, win::WM_SETTEXT, 0, reinterpret_cast<win::LParam>("x")), 0);
  EXPECT_EQ(win::SendMessageA(0, win::WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(win::PostMessageA(0, win::WM_CLOSE, 0, 0), 0);
  // Filled beforehand, so the NUL checked below must come from the call.
  char buffer[4] = "abc";
  EXPECT_EQ(win::GetWindowTextA(0, buffer, 4), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(win::GetWindowTextLengthA(0), 0);
  EXPECT_EQ(win::ShowWindow(0, win::SW_SHOW), 0);
  EXPECT_EQ(win::IsWindowVisible(0), 0);
  // Nothing was posted anywhere: the application's queue stays empty.
  win::Msg msg;
  EXPECT_EQ(win::PeekMessageA(&msg, 0, 0, 0, win::PM_REMOVE), 0);
}

TEST_F(Seam, DestroyedWindowsAnswerLikeWindowZero) {
  const win::Hwnd child = Make("Test Child", "gone soon", parent_);
  // Only the parent is destroyed; its child has to go with it.
  ASSERT_TRUE(win::DestroyWindow(parent_));
  EXPECT_EQ(win::IsWindow(child), 0);
  EXPECT_EQ(win::GetWindowTextLengthA(child), 0);
  EXPECT_EQ(win::FindWindowExA(parent_, 0, nullptr, nullptr), 0u);
}

TEST_F(Seam, PostedMessagesWaitForTheOwnersTurnSentOnesRunAtOnce) {
  const win::Hwnd child = Make("Test Child", "", parent_);
  // The text is a literal because the queue holds just its address until dispatch.
  win::PostMessageA(child, win::WM_SETTEXT, 0, reinterpret_cast<win::LParam>("posted"));
  EXPECT_EQ(win::GetWindowTextLengthA(child), 0);
  win::Msg msg;
  ASSERT_TRUE(win::PeekMessageA(&msg, 0, 0, 0, win::PM_REMOVE));
  win::DispatchMessageA(&msg);
  EXPECT_EQ(win::GetWindowTextLengthA(child), 6);
  win::SendMessageA(child, win::WM_SETTEXT, 0, reinterpret_cast<win::LParam>("sent"));
  EXPECT_EQ(win::GetWindowTextLengthA(child), 4);
}

TEST_F(Seam, ConversionUsesWindows1252WithoutBestFit) {
  const std::u16string text = u"(`\u00B7\u00B1\u00F7\u00BB \u2022\u0100\u201C";
  char bytes[32] = {};
  // The length is passed explicitly, so no NUL is converted: 10 characters give 10 bytes.
  const std::int32_t n = win::WideCharToMultiByte(
      win::CP_ACP, win::WC_NO_BEST_FIT_CHARS, text.data(), static_cast<std::int32_t>(text.size()),
      bytes, sizeof bytes, "?", nullptr);
  // U+0100 has a best-fit "A" on Windows; without best fit it is "?".
  EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(n)),
            "\x28\x60\xB7\xB1\xF7\xBB\x20\x95?\x93");
  char16_t back[32] = {};
  // The "?" stays a "?" on the way back, since U+0100 was lost in the first conversion.
  const std::int32_t m = win::MultiByteToWideChar(win::CP_ACP, 0, bytes, n, back, 32);
  EXPECT_EQ(std::u16string(back, static_cast<std::size_t>(m)),
            u"(`\u00B7\u00B1\u00F7\u00BB \u2022?\u201C");
}

TEST_F(Seam, TimersFireOnTheVirtualClockWithoutSpinning) {
  const win::Hwnd child = Make("Test Child", "", parent_);
  win::SetTimer(child, 7, 999, nullptr);
  win::Msg msg;
  ASSERT_TRUE(win::GetMessageA(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, win::WM_TIMER);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(win::sim::NowMs(), 999u);
  ASSERT_TRUE(win::GetMessageA(&msg, 0, 0, 0));
  // The timer repeats without being set again: 999 + 999 = 1998.
  EXPECT_EQ(win::sim::NowMs(), 1998u);
  win::KillTimer(child, 7);
  // Nothing left to wake the thread: the wait times out on the clock.
  EXPECT_EQ(win::MsgWaitForMultipleObjects(0, nullptr, 0, 5000, win::QS_ALLINPUT),
            win::WAIT_TIMEOUT);
  // The full timeout passes, 1998 + 5000; a timer still alive would have ended the wait at 2997.
  EXPECT_EQ(win::sim::NowMs(), 6998u);
}

}  // namespace
