// What the simulated desktop tells of how a window was made: enough for a
// test to make its like again in its place.
#include <gtest/gtest.h>

#include "platform/sim/sim.h"
#include "platform/sim/window_description.h"
#include "platform/win.h"

namespace {

// The fixture registers a class and makes a visible frame of it, and the tests then ask the
// simulated desktop to describe windows by handle. One describes a child that was renamed and
// moved after it was made; the other asks about handles that have no window behind them.
win::LResult WIN_CALLBACK PlainProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                    win::LParam lParam) {
  return win::DefWindowProcA(hwnd, message, wParam, lParam);
}

class WindowDescription : public ::testing::Test {
 protected:
  void SetUp() override {
    win::sim::Reset();
    win::WndClass wc;
    wc.wndProc = PlainProc;
    wc.className = "Described";
    ASSERT_NE(win::RegisterClassA(&wc), 0);
    // Placed away from the screen's origin, so that a child's screen coordinates cannot be
    // mistaken for its client ones.
    frame_ = win::CreateWindowExA(0, "Described", "Frame", win::WS_VISIBLE, 100, 50, 400, 300, 0, 0,
                                  nullptr);
    ASSERT_NE(frame_, 0u);
  }
  win::Hwnd frame_ = 0;
};

TEST_F(WindowDescription, TellsClassCaptionStylesParentIdAndPlaceAsTheyAreNow) {
  // The class is named in lower case on purpose: lookup ignores case, and the description must
  // give the registered spelling.
  const win::Hwnd child =
      win::CreateWindowExA(win::WS_EX_CLIENTEDGE, "described", "first",
                           win::WS_CHILD | win::WS_VISIBLE, 10, 20, 30, 40, frame_, 7, nullptr);
  ASSERT_NE(child, 0u);
  win::SetWindowTextA(child, "renamed");
  win::MoveWindow(child, 15, 25, 35, 45, 0);

  const auto described = win::sim::DescriptionOf(child);
  ASSERT_TRUE(described.has_value());
  EXPECT_EQ(described->className, "Described");  // the class as registered
  EXPECT_EQ(described->caption, "renamed");
  EXPECT_EQ(described->style & (win::WS_CHILD | win::WS_VISIBLE), win::WS_CHILD | win::WS_VISIBLE);
  EXPECT_EQ(described->exStyle & win::WS_EX_CLIENTEDGE, win::WS_EX_CLIENTEDGE);
  EXPECT_EQ(described->parent, frame_);
  EXPECT_EQ(described->id, 7u);
  // In the parent's client coordinates, not the screen's.
  EXPECT_EQ(described->place.left, 15);
  EXPECT_EQ(described->place.top, 25);
  // Edges, not sizes: 15 + 35 = 50 across and 25 + 45 = 70 down.
  EXPECT_EQ(described->place.right, 50);
  EXPECT_EQ(described->place.bottom, 70);
}

TEST_F(WindowDescription, TellsNothingOfAWindowThatIsGone) {
  EXPECT_FALSE(win::sim::DescriptionOf(0).has_value());
  // Asserted, because the check below means nothing if the frame still exists.
  ASSERT_TRUE(win::DestroyWindow(frame_));
  EXPECT_FALSE(win::sim::DescriptionOf(frame_).has_value());
}

}  // namespace
