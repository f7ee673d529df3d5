// Choosing toolbar popup entries: what is posted, in order, where the
// cursor stands, and the wait for the menu.
#include <gtest/gtest.h>

#include "client/wait.h"
#include "nav/internal/toolbar_popup.h"
#include "nav/nav.h"
#include "platform/call_record.h"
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
  EXPECT_EQ(Described("SetCursorPos"), (std::vector<std::string>{R"(SetCursorPos  "" 12000 9000)",
                                                                 R"(SetCursorPos  "" 100 200)"}));
  win::sim::RunUntil(win::sim::NowMs() + 1'000);
  EXPECT_EQ(Menus(), std::vector<std::string>{pick.chosen});
  EXPECT_FALSE(LastWaitTimedOut());
}

INSTANTIATE_TEST_SUITE_P(
    Icon3, ToolbarPick,
    ::testing::Values(
        Pick{"Item2", PickIcon3MenuItem2, {kDown, kDown}, "Mail Center|Write Mail"},
        Pick{"Item4", PickIcon3MenuItem4, {kDown, kDown, kDown, kDown}, "Mail Center|Sent Mail"},
        Pick{"Item5",
             PickIcon3MenuItem5,
             {kDown, kDown, kDown, kDown, kDown},
             "Mail Center|Address Book"},
        Pick{"LastSubitem", PickIcon3MenuLastSubitem, {kUp, kRight}, "Mail Center|Stationery"}),
    [](const auto& info) { return std::string(info.param.name); });

using ToolbarPopup = SimDesktop;

// Where the cursor stands at each key and each move of the cursor, and
// whether a menu is on screen then: in the corner while the menu takes its
// keys, and back only once the menu has gone (before that the menu holds
// the pointer, and a position put back would not stay).
TEST_F(ToolbarPopup, CursorStaysInTheCornerUntilTheMenuHasClosed) {
  StartClient("default");
  win::SetCursorPos(100, 200);
  std::vector<std::string> seen;
  win::record::SetObserver([&](const win::record::Call& call) {
    const std::string menu = win::FindWindowA("#32768", nullptr) != 0 ? " menu open" : " no menu";
    if (call.routine == "SetCursorPos") {
      seen.push_back("cursor to " + std::to_string(call.wParam) + "," +
                     std::to_string(call.lParam) + menu);
    } else if (call.routine == "PostMessageA" && call.message == win::WM_KEYDOWN) {
      win::Point cursor;
      win::GetCursorPos(&cursor);
      seen.push_back("key with cursor at " + std::to_string(cursor.x) + "," +
                     std::to_string(cursor.y) + menu);
    }
  });
  PickIcon3MenuItem2();
  win::record::SetObserver({});
  const std::string key = "key with cursor at 799,599 menu open";
  EXPECT_EQ(seen, (std::vector<std::string>{"cursor to 12000,9000 no menu", key, key, key,
                                            "cursor to 100,200 no menu"}));
  win::Point after;
  win::GetCursorPos(&after);
  EXPECT_EQ(after.x, 100);
  EXPECT_EQ(after.y, 200);
  EXPECT_EQ(Menus(), std::vector<std::string>{"Mail Center|Write Mail"});
}

win::WParam g_ownerCommand = 0;

win::LResult WIN_CALLBACK OwnerProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                    win::LParam lParam) {
  if (message == win::WM_COMMAND) g_ownerCommand = wParam;
  return win::DefWindowProcA(hwnd, message, wParam, lParam);
}

// A menu the member has open is theirs: the pick waits for the menu its
// own click opens, which the client can show only once the member's has
// gone, and presses nothing in the member's.
TEST_F(ToolbarPopup, AMenuAlreadyOpenIsTheMembersAndTakesNoKeys) {
  StartClient("default");
  win::Hmenu other = 0;
  win::Hwnd owner = 0;
  win::Hwnd membersMenu = 0;
  g_ownerCommand = 0;
  win::sim::RunOnThread(user_, [&] {
    win::WndClass wc;
    wc.wndProc = OwnerProc;
    wc.className = "TestMenuOwner";
    win::RegisterClassA(&wc);
    owner = win::CreateWindowExA(0, "TestMenuOwner", "owner", 0, 0, 0, 10, 10, 0, 0, nullptr);
    other = win::CreatePopupMenu();
    win::AppendMenuA(other, win::MF_STRING, 77, "Other first");
    win::AppendMenuA(other, win::MF_STRING, 78, "Other second");
    ASSERT_NE(win::TrackPopupMenu(other, 0, 0, 0, 0, owner, nullptr), 0);
    membersMenu = win::FindWindowA("#32768", nullptr);
  });
  ASSERT_NE(membersMenu, 0u);
  // The member moves the highlight, then leaves the menu a second later.
  const std::uint64_t start = win::sim::NowMs();
  At(start + 10,
     [membersMenu] { win::PostMessageA(membersMenu, win::WM_KEYDOWN, win::VK_DOWN, 0); });
  At(start + 1'000,
     [membersMenu] { win::PostMessageA(membersMenu, win::WM_KEYDOWN, win::VK_ESCAPE, 0); });
  win::sim::StartCallRecord();
  PickIcon3MenuItem2();
  win::sim::StopCallRecord();
  EXPECT_FALSE(LastWaitTimedOut());
  EXPECT_GE(win::sim::NowMs(), start + 1'000);
  int keys = 0;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.message != win::WM_KEYDOWN) continue;
    ++keys;
    EXPECT_NE(call.window, membersMenu) << win::sim::Describe(call);
  }
  EXPECT_EQ(keys, 3);
  win::sim::RunUntil(win::sim::NowMs() + 1'000);
  EXPECT_EQ(g_ownerCommand, 0u) << "nothing chosen in the member's menu";
  EXPECT_EQ(Menus(), std::vector<std::string>{"Mail Center|Write Mail"});
  win::sim::RunOnThread(user_, [&] {
    win::DestroyMenu(other);
    win::DestroyWindow(owner);
  });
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
      0, 0, 100, [](win::Hwnd, win::Uint, std::uintptr_t, win::Dword) { ++*counter; });
  const std::uint64_t before = win::sim::NowMs();
  win::sim::StartCallRecord();
  ChooseToolbarPopupItem(1, {win::VK_DOWN});
  win::sim::StopCallRecord();
  EXPECT_TRUE(LastWaitTimedOut());
  EXPECT_GE(win::sim::NowMs() - before, 5'000u);
  EXPECT_LT(win::sim::NowMs() - before, 5'100u);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(Described("PostMessageA"),
            (std::vector<std::string>{R"(PostMessageA _AOL_Icon "Read" WM_LBUTTONDOWN 0 0)",
                                      R"(PostMessageA _AOL_Icon "Read" WM_LBUTTONUP 0 0)"}));
  win::Point after;
  win::GetCursorPos(&after);
  EXPECT_EQ(after.x, 100);
  EXPECT_EQ(after.y, 200);
  win::sim::RunUntil(win::sim::NowMs() + 150);
  EXPECT_GT(ticks, 0);  // the timer was only held back
  win::KillTimer(0, timer);
}

// A cursor position that cannot be read is not put back: the cursor stays
// where the pick parked it rather than jumping to the screen's origin.
TEST_F(ToolbarPopup, ACursorThatCannotBeReadIsNotPutBack) {
  StartClient("default");
  win::SetCursorPos(100, 200);
  win::sim::SetCursorReadFails(true);
  win::sim::StartCallRecord();
  PickIcon3MenuItem2();
  win::sim::StopCallRecord();
  win::sim::SetCursorReadFails(false);
  EXPECT_EQ(Described("SetCursorPos"), std::vector<std::string>{R"(SetCursorPos  "" 12000 9000)"});
  win::Point after;
  win::GetCursorPos(&after);
  EXPECT_EQ(after.x, 799);
  EXPECT_EQ(after.y, 599);
  EXPECT_EQ(Menus(), std::vector<std::string>{"Mail Center|Write Mail"});
}

// Return on an entry with a submenu only opens it: the menu stays open,
// the wait for it to close ends at the limit, and the call takes down the
// menu its click opened, chose nothing and puts the cursor back.
TEST_F(ToolbarPopupLimit, AMenuThatStaysOpenIsTakenDownAtTheLimit) {
  StartClient("default");
  ASSERT_TRUE(SetWaitLimit(5'000));
  win::SetCursorPos(100, 200);
  const std::uint64_t before = win::sim::NowMs();
  EXPECT_FALSE(toolbar_popup::Choose(3, {win::VK_UP}));
  EXPECT_TRUE(LastWaitTimedOut());
  EXPECT_GE(win::sim::NowMs() - before, 5'000u);
  EXPECT_LT(win::sim::NowMs() - before, 5'100u);
  win::Point after;
  win::GetCursorPos(&after);
  EXPECT_EQ(after.x, 100);
  EXPECT_EQ(after.y, 200);
  win::sim::RunUntil(win::sim::NowMs() + 100);
  EXPECT_EQ(win::FindWindowA("#32768", nullptr), 0u);
  EXPECT_TRUE(Menus().empty());
  // The client can open the next menu at once.
  PickIcon3MenuItem2();
  EXPECT_FALSE(LastWaitTimedOut());
  EXPECT_EQ(Menus(), std::vector<std::string>{"Mail Center|Write Mail"});
}

}  // namespace
}  // namespace tolvenar::testing
