// Choosing toolbar popup entries: what is posted, in order, where the
// cursor stands, and the wait for the menu.
#include <gtest/gtest.h>

#include "client/wait.h"
#include "nav/nav.h"
#include "platform/sim/sim.h"
#include "practice-client/core.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

std::vector<std::string> Described(const std::string& routine) {
  std::vector<std::string> lines;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.routine == routine) lines.push_back(win::sim::Describe(call));
  }
  return lines;
}

std::vector<std::string> Menus() {
  std::vector<std::string> chosen;
  for (const auto& entry : practice::Transcript()) {
    if (entry.kind == "menu") chosen.push_back(entry.room + "|" + entry.text);
  }
  return chosen;
}

constexpr char kIconDown[] = R"(PostMessageA _AOL_Icon "Mail Center" WM_LBUTTONDOWN 0 0)";
constexpr char kIconUp[] = R"(PostMessageA _AOL_Icon "Mail Center" WM_LBUTTONUP 0 0)";

std::vector<std::string> KeyPair(int key) {
  const std::string k = std::to_string(key);
  return {R"(PostMessageA #32768 "" WM_KEYDOWN )" + k + " 0",
          R"(PostMessageA #32768 "" WM_KEYUP )" + k + " 0"};
}

struct Pick {
  const char* name;
  void (*operation)();
  std::vector<int> keys;  // before Return
  const char* chosen;
};

void PrintTo(const Pick& pick, std::ostream* out) { *out << pick.name; }

constexpr int kDown = 0x28;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kReturn = 0x0D;

class ToolbarPick : public SimDesktop, public ::testing::WithParamInterface<Pick> {};

TEST_P(ToolbarPick, PostsClickKeysAndReturnAndChoosesTheEntry) {
  const Pick& pick = GetParam();
  StartClient("default");
  win::SetCursorPos(100, 200);
  win::sim::StartCallRecord();
  pick.operation();
  win::sim::StopCallRecord();

  std::vector<std::string> expected = {kIconDown, kIconUp};
  for (int key : pick.keys) {
    for (const std::string& line : KeyPair(key)) expected.push_back(line);
  }
  for (const std::string& line : KeyPair(kReturn)) expected.push_back(line);
  EXPECT_EQ(Described("PostMessageA"), expected);
  // Parked at the screen's size in twips, then back.
  EXPECT_EQ(Described("SetCursorPos"), (std::vector<std::string>{
      R"(SetCursorPos  "" 12000 9000)", R"(SetCursorPos  "" 100 200)"}));
  win::sim::RunUntil(win::sim::NowMs() + 1'000);
  EXPECT_EQ(Menus(), std::vector<std::string>{pick.chosen});
  EXPECT_FALSE(LastWaitTimedOut());
}

INSTANTIATE_TEST_SUITE_P(
    Icon3, ToolbarPick,
    ::testing::Values(
        Pick{"Item2", PickIcon3MenuItem2, {kDown, kDown}, "Mail Center|Write Mail"},
        Pick{"Item4", PickIcon3MenuItem4, {kDown, kDown, kDown, kDown},
             "Mail Center|Sent Mail"},
        Pick{"Item5", PickIcon3MenuItem5, {kDown, kDown, kDown, kDown, kDown},
             "Mail Center|Address Book"},
        Pick{"LastSubitem", PickIcon3MenuLastSubitem, {kUp, kRight},
             "Mail Center|Stationery"}),
    [](const auto& info) { return std::string(info.param.name); });

using ToolbarPopup = SimDesktop;

TEST_F(ToolbarPopup, CursorStandsInTheCornerMeanwhileAndComesBackBeforeTheMenuCloses) {
  StartClient("default");
  win::SetCursorPos(100, 200);
  win::Point during{-1, -1};
  // Runs at the first turn the wait gives: the popup is not open yet.
  At(win::sim::NowMs(), [&] { win::GetCursorPos(&during); });
  PickIcon3MenuItem4();
  win::Point after;
  win::GetCursorPos(&after);
  EXPECT_EQ(during.x, 799);
  EXPECT_EQ(during.y, 599);
  EXPECT_EQ(after.x, 100);
  EXPECT_EQ(after.y, 200);
  // The client has not handled the keys yet: its menu is still open.
  EXPECT_EQ(win::IsWindowVisible(win::FindWindowA("#32768", nullptr)), 1);
  win::sim::RunUntil(win::sim::NowMs() + 1'000);
  EXPECT_EQ(win::FindWindowA("#32768", nullptr), 0u);
}

win::WParam g_ownerCommand = 0;

win::LResult WIN_CALLBACK OwnerProc(win::Hwnd hwnd, win::Uint message,
                                    win::WParam wParam, win::LParam lParam) {
  if (message == win::WM_COMMAND) g_ownerCommand = wParam;
  return win::DefWindowProcA(hwnd, message, wParam, lParam);
}

// Another menu that is open already takes the keys, at once.
TEST_F(ToolbarPopup, AVisiblePopupAlreadyOpenEndsTheWaitAndTakesTheKeys) {
  StartClient("default");
  win::Hmenu other = 0;
  win::Hwnd owner = 0;
  win::Hwnd popup = 0;
  g_ownerCommand = 0;
  win::sim::RunOnThread(user_, [&] {
    win::WndClass wc;
    wc.wndProc = OwnerProc;
    wc.className = "TestMenuOwner";
    win::RegisterClassA(&wc);
    owner = win::CreateWindowExA(0, "TestMenuOwner", "owner", 0, 0, 0, 10, 10,
                                 0, 0, nullptr);
    other = win::CreatePopupMenu();
    win::AppendMenuA(other, win::MF_STRING, 77, "Other first");
    win::AppendMenuA(other, win::MF_STRING, 78, "Other second");
    ASSERT_NE(win::TrackPopupMenu(other, 0, 0, 0, 0, owner, nullptr), 0);
    popup = win::FindWindowA("#32768", nullptr);
  });
  ASSERT_NE(popup, 0u);
  const std::uint64_t before = win::sim::NowMs();
  win::sim::StartCallRecord();
  PickIcon3MenuItem2();
  win::sim::StopCallRecord();
  EXPECT_EQ(win::sim::NowMs(), before);
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.message == win::WM_KEYDOWN) {
      EXPECT_EQ(call.window, popup);
    }
  }
  // Down, Down, Return on the other menu: its second entry.
  win::sim::RunUntil(win::sim::NowMs() + 1'000);
  EXPECT_EQ(g_ownerCommand, 78u);
  EXPECT_TRUE(Menus().empty());
  win::sim::RunOnThread(user_, [&] { win::DestroyWindow(owner); });
}

class ToolbarPopupLimit : public SimDesktop {
 protected:
  void TearDown() override {
    SetWaitLimit(kDefaultWaitLimitMs);
    SimDesktop::TearDown();
  }
};

// Icon 1 opens no menu: the wait ends at the limit, nothing is pressed,
// the cursor is back, and the application's events waited meanwhile.
TEST_F(ToolbarPopupLimit, NoMenuEndsAtTheLimitWithoutKeysOrEvents) {
  StartClient("default");
  ASSERT_TRUE(SetWaitLimit(5'000));
  win::SetCursorPos(100, 200);
  int ticks = 0;
  static int* counter = nullptr;
  counter = &ticks;
  const std::uintptr_t timer = win::SetTimer(
      0, 0, 100,
      [](win::Hwnd, win::Uint, std::uintptr_t, win::Dword) { ++*counter; });
  const std::uint64_t before = win::sim::NowMs();
  win::sim::StartCallRecord();
  ChooseToolbarPopupItem(1, {win::VK_DOWN});
  win::sim::StopCallRecord();
  EXPECT_TRUE(LastWaitTimedOut());
  EXPECT_GE(win::sim::NowMs() - before, 5'000u);
  EXPECT_LT(win::sim::NowMs() - before, 5'100u);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(Described("PostMessageA"), (std::vector<std::string>{
      R"(PostMessageA _AOL_Icon "Read" WM_LBUTTONDOWN 0 0)",
      R"(PostMessageA _AOL_Icon "Read" WM_LBUTTONUP 0 0)"}));
  win::Point after;
  win::GetCursorPos(&after);
  EXPECT_EQ(after.x, 100);
  EXPECT_EQ(after.y, 200);
  win::sim::RunUntil(win::sim::NowMs() + 150);
  EXPECT_GT(ticks, 0);  // the timer was only held back
  win::KillTimer(0, timer);
}

}  // namespace
}  // namespace tolvenar::testing
