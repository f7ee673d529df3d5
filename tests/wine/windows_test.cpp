// Tolvenar Idle's windows as the window system shows them.
#include <windows.h>

#include <gtest/gtest.h>

#include "sessions/wine/driver.h"

namespace {

HWND Native(driver::Window window) { return reinterpret_cast<HWND>(window); }

class IdleWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string problem;
    ASSERT_TRUE(session_.Open("default", "Jo", problem)) << problem;
  }
  driver::Session session_;
};

// Reads the screen a few pixels inside the window's client area.
COLORREF PixelInClient(HWND window, int x, int y) {
  POINT at{x, y};
  ClientToScreen(window, &at);
  HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  return color;
}

TEST_F(IdleWindows, MainWindowHasItsDesignedGeometryBorderAndColours) {
  const HWND form = Native(session_.idle().form1);
  RECT client{};
  GetClientRect(form, &client);
  EXPECT_EQ(client.right, 144);  // 2160 twips at 96 dpi
  EXPECT_EQ(client.bottom, 44);  // 660 twips
  POINT origin{0, 0};
  ClientToScreen(form, &origin);
  EXPECT_EQ(origin.x, 85);  // 1272 twips
  EXPECT_EQ(origin.y, 82);  // 1236 twips
  const auto style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE));
  EXPECT_EQ(style & WS_THICKFRAME, 0u);
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
  EXPECT_NE(style & WS_SYSMENU, 0u);
  EXPECT_NE(style & WS_CAPTION, 0u);

  // The counter and Exit lie below the client area.
  for (const driver::Window found : {session_.idle().counter, session_.idle().exit}) {
    const HWND label = Native(found);
    ASSERT_NE(label, nullptr);
    RECT rect{};
    GetWindowRect(label, &rect);
    POINT top{rect.left, rect.top};
    ScreenToClient(form, &top);
    EXPECT_GT(top.y, client.bottom);
  }
  // The text box holds the keyboard focus whenever the window is active.
  // (Without a window manager the window started first, the practice
  // client's, keeps the foreground until another is brought forward.)
  SetForegroundWindow(form);
  driver::SleepMs(300);
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &gui));
  EXPECT_EQ(gui.hwndFocus, Native(session_.idle().text1))
      << "active " << gui.hwndActive << " foreground " << GetForegroundWindow() << " form " << form;

  // Blue behind the labels, white in the text box.
  driver::SleepMs(500);  // let it paint
  EXPECT_EQ(PixelInClient(form, 140, 40), RGB(0, 0, 255));
  EXPECT_EQ(PixelInClient(form, 130, 5), RGB(255, 255, 255));
}

TEST_F(IdleWindows, AboutWindowIsSizableWithBothButtons) {
  driver::Click(session_.idle().about);
  const HWND about = Native(driver::WaitForWindow("TolvenarForm", "About", 10'000));
  ASSERT_NE(about, nullptr);
  RECT client{};
  GetClientRect(about, &client);
  EXPECT_EQ(client.right, 385);  // 5772 twips
  EXPECT_EQ(client.bottom, 54);  // 804 twips
  const auto style = static_cast<DWORD>(GetWindowLongA(about, GWL_STYLE));
  EXPECT_NE(style & WS_THICKFRAME, 0u);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0u);
  EXPECT_NE(style & WS_MAXIMIZEBOX, 0u);
  // Shown without modality: the main window stays enabled.
  EXPECT_TRUE(IsWindowEnabled(Native(session_.idle().form1)));
  EXPECT_TRUE(driver::CloseAndWait(reinterpret_cast<driver::Window>(about), 10'000));
}

}  // namespace
