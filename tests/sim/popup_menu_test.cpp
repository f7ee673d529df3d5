// The simulated desktop's popup menu beyond the keyboard rules: one menu
// at a time, and a menu whose window goes is over.
#include <gtest/gtest.h>

#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

class SimPopupMenu : public SimDesktop {
 protected:
  void SetUp() override {
    SimDesktop::SetUp();
    owner_ = win::CreateWindowExA(0, "Static", "owner", 0, 0, 0, 10, 10, 0, 0, nullptr);
    menu_ = win::CreatePopupMenu();
    win::AppendMenuA(menu_, win::MF_STRING, 5, "Only");
  }
  static win::Hwnd Popup() { return win::FindWindowA("#32768", nullptr); }
  win::Hwnd owner_ = 0;
  win::Hmenu menu_ = 0;
};

TEST_F(SimPopupMenu, TracksOneMenuAtATimeAndNeverByReturnValue) {
  EXPECT_EQ(win::TrackPopupMenu(menu_, win::TPM_RETURNCMD, 0, 0, 0, owner_, nullptr), 0);
  EXPECT_EQ(Popup(), 0u);
  ASSERT_NE(win::TrackPopupMenu(menu_, 0, 0, 0, 0, owner_, nullptr), 0);
  const win::Hwnd first = Popup();
  EXPECT_EQ(win::IsWindowVisible(first), 1);
  EXPECT_EQ(win::TrackPopupMenu(menu_, 0, 0, 0, 0, owner_, nullptr), 0);
  EXPECT_EQ(Popup(), first);
  EXPECT_EQ(win::FindWindowExA(0, first, "#32768", nullptr), 0u);
}

TEST_F(SimPopupMenu, MenuWhoseWindowIsDestroyedIsOver) {
  ASSERT_NE(win::TrackPopupMenu(menu_, 0, 0, 0, 0, owner_, nullptr), 0);
  win::PostMessageA(Popup(), win::WM_KEYDOWN, win::VK_DOWN, 0);
  win::PostMessageA(Popup(), win::WM_KEYDOWN, win::VK_RIGHT, 0);
  win::sim::RunUntil(win::sim::NowMs() + 10);
  ASSERT_TRUE(win::DestroyWindow(Popup()));
  EXPECT_EQ(Popup(), 0u);
  // Tracking again works: the old menu no longer counts.
  EXPECT_NE(win::TrackPopupMenu(menu_, 0, 0, 0, 0, owner_, nullptr), 0);
}

}  // namespace
}  // namespace tolvenar::testing
