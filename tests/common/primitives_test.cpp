// The window primitives against windows of the test's own, the same cases
// on the simulated desktop and on Windows: standard controls, a window
// that records what reaches it, and one that claims an endless text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/client.h"
#include "tests/common/test_windows.h"

namespace {

using win32_test::CreateChild;

struct Received {
  win::Uint message = 0;
  win::WParam wParam = 0;
  win::LParam lParam = 0;
  std::int32_t cell = -1;
};

std::vector<Received> g_received;

// Records the key and button messages with what their zero cell held, and
// leaves 77 in the cell so that one not set to 0 again shows.
win::LResult WIN_CALLBACK RecorderProc(win::Hwnd window, win::Uint message, win::WParam wParam,
                                       win::LParam lParam) {
  if (message == win::WM_KEYDOWN || message == win::WM_KEYUP || message == win::WM_LBUTTONDOWN ||
      message == win::WM_LBUTTONUP) {
    Received got{message, wParam, lParam, -1};
    if (lParam != 0) {
      auto* cell = reinterpret_cast<std::int32_t*>(lParam);
      got.cell = *cell;
      *cell = 77;
    }
    g_received.push_back(got);
    return 0;
  }
  return win::DefWindowProcA(window, message, wParam, lParam);
}

// A window that claims the largest length there is and holds "ab".
win::LResult WIN_CALLBACK HugeTextProc(win::Hwnd window, win::Uint message, win::WParam wParam,
                                       win::LParam lParam) {
  switch (message) {
    case win::WM_GETTEXTLENGTH:
    case win::LB_GETTEXTLEN: return 0x7FFFFFFF;
    case win::WM_GETTEXT:
    case win::LB_GETTEXT:
      if (message == win::LB_GETTEXT || wParam >= 3) {
        std::memcpy(reinterpret_cast<char*>(lParam), "ab", 3);
        return 2;
      }
      return 0;
    default: return win::DefWindowProcA(window, message, wParam, lParam);
  }
}

class PrimitivesOnOwnWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    win32_test::RegisterClassOnce("TolvenarPrimitivesFrame");
    win32_test::RegisterClassOnce("TolvenarRecorder", RecorderProc);
    frame_ = std::make_unique<win32_test::TopLevel>("TolvenarPrimitivesFrame", "Write");
    ASSERT_NE(frame(), 0u);
    g_received.clear();
  }
  win::Hwnd frame() const { return frame_->get(); }

  std::unique_ptr<win32_test::TopLevel> frame_;
};

TEST_F(PrimitivesOnOwnWindows, GetTextOfAnEmptyEditAndOfAFiveCharacterCaption) {
  const win::Hwnd edit = CreateChild(frame(), "Edit", "");
  ASSERT_NE(edit, 0u);
  EXPECT_EQ(tolvenar::GetText(edit), u"");
  const std::u16string caption = tolvenar::GetText(frame());
  EXPECT_EQ(caption, u"Write");
  EXPECT_EQ(caption.size(), 5u);
  const win::Hwnd label = CreateChild(frame(), "Static", "caf\xE9 \x80");
  EXPECT_EQ(tolvenar::GetText(label), u"caf\u00E9 \u20AC");
  EXPECT_EQ(tolvenar::GetText(0), u"");
}

// The 32-bit program would die allocating what the window claims.
TEST_F(PrimitivesOnOwnWindows, ALengthPastTheReadLimitReadsAsNoText) {
  win32_test::RegisterClassOnce("TolvenarHugeText", HugeTextProc);
  const win::Hwnd huge = CreateChild(frame(), "TolvenarHugeText", "");
  ASSERT_NE(huge, 0u);
  ASSERT_EQ(win::GetWindowTextLengthA(huge), 0x7FFFFFFF);
  EXPECT_EQ(tolvenar::GetText(huge), u"");
  EXPECT_EQ(tolvenar::GetFirstListItem(huge), u"");
  EXPECT_EQ(tolvenar::GetCaption(huge), u"");
}

TEST_F(PrimitivesOnOwnWindows, SetTextLeavesTheCallersTextAsTheCodePageGaveIt) {
  const win::Hwnd edit = CreateChild(frame(), "Edit", "");
  std::u16string text = u"a\u20AC\u0100\u03A9b";
  tolvenar::SetText(edit, text);
  EXPECT_EQ(text, u"a\u20AC??b");
  EXPECT_EQ(win32_test::Caption(edit), "a\x80??b");
}

TEST_F(PrimitivesOnOwnWindows, PressSpaceAndClickWindowSendTheirPairWithAFreshZeroCellEach) {
  const win::Hwnd recorder = CreateChild(frame(), "TolvenarRecorder", "");
  ASSERT_NE(recorder, 0u);
  tolvenar::PressSpace(recorder);
  tolvenar::ClickWindow(recorder);
  ASSERT_EQ(g_received.size(), 4u);
  const win::Uint expected[] = {win::WM_KEYDOWN, win::WM_KEYUP, win::WM_LBUTTONDOWN,
                                win::WM_LBUTTONUP};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_received[i].message, expected[i]);
    EXPECT_EQ(g_received[i].wParam, i < 2 ? win::VK_SPACE : 0u);
    EXPECT_NE(g_received[i].lParam, 0);
    EXPECT_EQ(g_received[i].cell, 0);  // the recorder left 77 in the last
  }
  // No window: nothing, no fault.
  tolvenar::PressSpace(0);
  tolvenar::ClickWindow(0);
  EXPECT_EQ(g_received.size(), 4u);
}

TEST_F(PrimitivesOnOwnWindows, HideAndUnhideShowInIsWindowVisible) {
  ASSERT_EQ(win::IsWindowVisible(frame()), 0);
  tolvenar::UnhideWindow(frame());
  EXPECT_EQ(win::IsWindowVisible(frame()), 1);
  tolvenar::HideWindow(frame());
  EXPECT_EQ(win::IsWindowVisible(frame()), 0);
}

}  // namespace
