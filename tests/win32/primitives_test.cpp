// The window primitives against real windows of this process: standard
// controls, a window that records what reaches it, and forms.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/client.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "tests/win32/helpers.h"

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
win::LResult WIN_CALLBACK RecorderProc(win::Hwnd window, win::Uint message,
                                       win::WParam wParam, win::LParam lParam) {
  if (message == win::WM_KEYDOWN || message == win::WM_KEYUP ||
      message == win::WM_LBUTTONDOWN || message == win::WM_LBUTTONUP) {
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
win::LResult WIN_CALLBACK HugeTextProc(win::Hwnd window, win::Uint message,
                                       win::WParam wParam, win::LParam lParam) {
  switch (message) {
    case win::WM_GETTEXTLENGTH:
    case win::LB_GETTEXTLEN:
      return 0x7FFFFFFF;
    case win::WM_GETTEXT:
    case win::LB_GETTEXT:
      if (message == win::LB_GETTEXT || wParam >= 3) {
        std::memcpy(reinterpret_cast<char*>(lParam), "ab", 3);
        return 2;
      }
      return 0;
    default:
      return win::DefWindowProcA(window, message, wParam, lParam);
  }
}

// Counts the form's moves to a new top, in front of its own procedure.
win::WndProc g_formProc = nullptr;
int g_tops = 0;
std::int32_t g_lastTop = 0;

win::LResult WIN_CALLBACK TopCounterProc(win::Hwnd window, win::Uint message,
                                         win::WParam wParam,
                                         win::LParam lParam) {
  if (message == win::WM_WINDOWPOSCHANGED) {
    win::Rect outer;
    win::GetWindowRect(window, &outer);
    if (outer.top != g_lastTop) ++g_tops;
    g_lastTop = outer.top;
  }
  return win::CallWindowProcA(g_formProc, window, message, wParam, lParam);
}

forms::FormSettings Settings() {
  forms::FormSettings settings;
  settings.caption = u"Tolvenar primitives";
  settings.clientArea = forms::Bounds{1500, 1500, 3000, 2000};
  settings.border = forms::Border::FixedSingle;
  return settings;
}

class Primitives : public ::testing::Test {
 protected:
  void SetUp() override {
    win32_test::RegisterClassOnce("TolvenarPrimitivesFrame");
    win32_test::RegisterClassOnce("TolvenarRecorder", RecorderProc);
    frame_ = std::make_unique<win32_test::TopLevel>("TolvenarPrimitivesFrame",
                                                    "Write");
    ASSERT_NE(frame(), 0u);
    g_received.clear();
  }
  win::Hwnd frame() const { return frame_->get(); }

  std::unique_ptr<win32_test::TopLevel> frame_;
};

TEST_F(Primitives, GetTextOfAnEmptyEditAndOfAFiveCharacterCaption) {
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

TEST_F(Primitives, GetFirstListItemReadsEntryZeroOrNothing) {
  const win::Hwnd list = CreateChild(frame(), "ListBox", "");
  ASSERT_NE(list, 0u);
  EXPECT_EQ(tolvenar::GetFirstListItem(list), u"");  // LB_ERR: no entries
  for (const char* entry : {"abc", "a", "a much longer entry than the first"}) {
    win::SendMessageA(list, win::LB_ADDSTRING, 0,
                      reinterpret_cast<win::LParam>(entry));
  }
  EXPECT_EQ(tolvenar::GetFirstListItem(list), u"abc");
  EXPECT_EQ(tolvenar::GetFirstListItem(0), u"");
}

// The 32-bit program would die allocating what the window claims.
TEST_F(Primitives, ALengthPastTheReadLimitReadsAsNoText) {
  win32_test::RegisterClassOnce("TolvenarHugeText", HugeTextProc);
  const win::Hwnd huge = CreateChild(frame(), "TolvenarHugeText", "");
  ASSERT_NE(huge, 0u);
  ASSERT_EQ(win::GetWindowTextLengthA(huge), 0x7FFFFFFF);
  EXPECT_EQ(tolvenar::GetText(huge), u"");
  EXPECT_EQ(tolvenar::GetFirstListItem(huge), u"");
  EXPECT_EQ(tolvenar::GetCaption(huge), u"");
}

TEST_F(Primitives, SetTextLeavesTheCallersTextAsTheCodePageGaveIt) {
  const win::Hwnd edit = CreateChild(frame(), "Edit", "");
  std::u16string text = u"a\u20AC\u0100\u03A9b";
  tolvenar::SetText(edit, text);
  EXPECT_EQ(text, u"a\u20AC??b");
  EXPECT_EQ(win32_test::Caption(edit), "a\x80??b");
}

TEST_F(Primitives, PressSpaceAndClickWindowSendTheirPairWithAFreshZeroCellEach) {
  const win::Hwnd recorder = CreateChild(frame(), "TolvenarRecorder", "");
  ASSERT_NE(recorder, 0u);
  tolvenar::PressSpace(recorder);
  tolvenar::ClickWindow(recorder);
  ASSERT_EQ(g_received.size(), 4u);
  const win::Uint expected[] = {win::WM_KEYDOWN, win::WM_KEYUP,
                                win::WM_LBUTTONDOWN, win::WM_LBUTTONUP};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_received[i].message, expected[i]);
    EXPECT_EQ(g_received[i].wParam, i < 2 ? win::VK_SPACE : 0u);
    EXPECT_NE(g_received[i].lParam, 0);
    EXPECT_EQ(g_received[i].cell, 0);
  }
}

TEST_F(Primitives, HideAndUnhideShowInIsWindowVisible) {
  ASSERT_EQ(win::IsWindowVisible(frame()), 0);
  tolvenar::UnhideWindow(frame());
  EXPECT_EQ(win::IsWindowVisible(frame()), 1);
  tolvenar::HideWindow(frame());
  EXPECT_EQ(win::IsWindowVisible(frame()), 0);
}

TEST_F(Primitives, CursorPositionIsClampedToTheScreen) {
  ASSERT_TRUE(win::SetCursorPos(12, 34));
  win::Point at;
  ASSERT_TRUE(win::GetCursorPos(&at));
  EXPECT_EQ(at.x, 12);
  EXPECT_EQ(at.y, 34);
  win::SetCursorPos(-50, -60);
  ASSERT_TRUE(win::GetCursorPos(&at));
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 0);
}

TEST_F(Primitives, MakeTopMostAndBackShowInTheExtendedStyle) {
  forms::Form form(Settings());
  form.Show();
  ASSERT_TRUE(form.IsLoaded());
  const auto topMost = [&] {
    return (win::GetWindowLongPtrA(form.hwnd(), win::GWL_EXSTYLE) &
            win::WS_EX_TOPMOST) != 0;
  };
  win::Rect before;
  win::GetWindowRect(form.hwnd(), &before);
  EXPECT_FALSE(topMost());
  tolvenar::MakeTopMost(form);
  EXPECT_TRUE(topMost());
  tolvenar::MakeNotTopMost(form);
  EXPECT_FALSE(topMost());
  win::Rect after;
  win::GetWindowRect(form.hwnd(), &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

TEST_F(Primitives, SlideFormDownFrom100Takes24Steps) {
  forms::Form form(Settings());
  form.Show();
  ASSERT_TRUE(form.IsLoaded());
  form.SetTop(100);
  win::Rect outer;
  win::GetWindowRect(form.hwnd(), &outer);
  g_lastTop = outer.top;
  g_tops = 0;
  g_formProc = reinterpret_cast<win::WndProc>(
      win::SetWindowLongPtrA(form.hwnd(), win::GWLP_WNDPROC,
                             reinterpret_cast<win::LParam>(&TopCounterProc)));
  tolvenar::SlideFormDown(form);
  EXPECT_EQ(g_tops, 24);
  EXPECT_EQ(form.Top(), 7300);
  win::GetWindowRect(form.hwnd(), &outer);
  EXPECT_EQ(outer.top, 487);  // 7300 twips, to the pixel
}

}  // namespace
