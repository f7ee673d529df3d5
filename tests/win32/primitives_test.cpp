// The window primitives against real windows of this process: standard
// controls, a window that records what reaches it, and forms.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/client.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "tests/common/test_windows.h"

namespace {

using win32_test::CreateChild;

// Counts the form's moves to a new top, in front of its own procedure.
win::WndProc g_formProc = nullptr;
int g_tops = 0;
// In screen pixels. It has to be set to the window's present top before TopCounterProc is put in
// place, or the first message could count as a move.
std::int32_t g_lastTop = 0;

win::LResult WIN_CALLBACK TopCounterProc(win::Hwnd window, win::Uint message, win::WParam wParam,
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
    frame_ = std::make_unique<win32_test::TopLevel>("TolvenarPrimitivesFrame", "Write");
    ASSERT_NE(frame(), 0u);
  }
  win::Hwnd frame() const { return frame_->get(); }

  std::unique_ptr<win32_test::TopLevel> frame_;
};

TEST_F(Primitives, GetFirstListItemReadsEntryZeroOrNothing) {
  const win::Hwnd list = CreateChild(frame(), "ListBox", "");
  ASSERT_NE(list, 0u);
  EXPECT_EQ(tolvenar::GetFirstListItem(list), u"");  // LB_ERR: no entries
  for (const char* entry : {"abc", "a", "a much longer entry than the first"}) {
    win::SendMessageA(list, win::LB_ADDSTRING, 0, reinterpret_cast<win::LParam>(entry));
  }
  EXPECT_EQ(tolvenar::GetFirstListItem(list), u"abc");
  EXPECT_EQ(tolvenar::GetFirstListItem(0), u"");
}

TEST_F(Primitives, CursorPositionIsClampedToTheScreen) {
  ASSERT_TRUE(win::SetCursorPos(12, 34));
  win::Point at;
  ASSERT_TRUE(win::GetCursorPos(&at));
  EXPECT_EQ(at.x, 12);
  EXPECT_EQ(at.y, 34);
  // The result is not checked; what counts is the position read back. It is 0, 0 only where no
  // monitor lies to the left of or above the primary one.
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
    return (win::GetWindowLongPtrA(form.hwnd(), win::GWL_EXSTYLE) & win::WS_EX_TOPMOST) != 0;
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
  g_formProc = reinterpret_cast<win::WndProc>(win::SetWindowLongPtrA(
      form.hwnd(), win::GWLP_WNDPROC, reinterpret_cast<win::LParam>(&TopCounterProc)));
  tolvenar::SlideFormDown(form);
  EXPECT_EQ(g_tops, 24);
  EXPECT_EQ(form.Top(), 7300);
  win::GetWindowRect(form.hwnd(), &outer);
  EXPECT_EQ(outer.top, 487);  // 7300 twips, to the pixel
}

}  // namespace
