// Which entry a popup menu chooses for each key sequence, on the real
// TrackPopupMenu (under Wine) and on the simulated desktop's popup alike:
// each backend's test program instantiates these cases. Under Wine they
// must run alone, as every popup menu on the desktop is a "#32768" that
// another test's keys could reach.
//
// The keys are posted to the visible "#32768" window from a timer of this
// thread, which the window system's menu loop runs while TrackPopupMenu
// blocks (Windows) and which the message pump below runs after it returned
// (the simulated desktop). A later timer presses Escape until the menu is
// gone, so that a sequence that chooses nothing cannot leave it open.
// Everything a case sends is posted at once, as the library posts it, so
// the order in which the menu takes posted input shows too.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/win.h"

namespace popup_menu_rules {

constexpr char kOwnerClass[] = "TolvenarPopupRulesOwner";
constexpr std::uintptr_t kKeysTimer = 1;
constexpr std::uintptr_t kEscapeTimer = 2;
constexpr win::Uint kNothing = 0;
// Not a key: a click of the left button outside the menu, on the screen
// point below (inside the screen of both backends, away from the menu).
constexpr win::WParam kClickOutside = 0x10000;
constexpr win::LParam kOutsidePoint = (500 << 16) | 700;

struct MenuRun {
  std::vector<win::WParam> keys;
  std::vector<win::WParam> afterReturn;
  bool keysPosted = false;
  std::vector<win::Uint> commands;
  // What the owner was told, one line a notification.
  std::map<win::Hmenu, std::string> menuNames;
  std::vector<std::string> notifications;
};
inline MenuRun* g_run = nullptr;

// The first visible popup menu among the top-level "#32768" windows.
inline win::Hwnd VisiblePopup() {
  for (win::Hwnd popup = win::FindWindowExA(0, 0, "#32768", nullptr); popup != 0;
       popup = win::FindWindowExA(0, popup, "#32768", nullptr)) {
    if (win::IsWindowVisible(popup) == 1) return popup;
  }
  return 0;
}

inline void PostKey(win::Hwnd popup, win::WParam key) {
  if (key == kClickOutside) {
    win::PostMessageA(popup, win::WM_LBUTTONDOWN, 0, kOutsidePoint);
    win::PostMessageA(popup, win::WM_LBUTTONUP, 0, kOutsidePoint);
    return;
  }
  win::PostMessageA(popup, win::WM_KEYDOWN, key, 0);
  win::PostMessageA(popup, win::WM_KEYUP, key, 0);
}

inline std::string MenuName(win::Hmenu menu) {
  if (menu == 0) return "0";
  const auto it = g_run->menuNames.find(menu);
  return it == g_run->menuNames.end() ? "another menu" : it->second;
}

inline std::string Hex(std::uintptr_t value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), digits[value % 16]);
    value /= 16;
  } while (value != 0);
  return "0x" + text;
}

// One line a notification: its name and what it says, menus by name.
inline void Note(win::Uint message, win::WParam wParam, win::LParam lParam) {
  const auto menuParam = [](std::uintptr_t handle) {
    return MenuName(static_cast<win::Hmenu>(handle));
  };
  const auto lParamBits = static_cast<std::uintptr_t>(lParam) & 0xFFFFFFFFu;
  switch (message) {
    case win::WM_ENTERMENULOOP:
      g_run->notifications.push_back("WM_ENTERMENULOOP " + std::to_string(wParam));
      break;
    case win::WM_EXITMENULOOP:
      g_run->notifications.push_back("WM_EXITMENULOOP " + std::to_string(wParam));
      break;
    case win::WM_INITMENUPOPUP:
      g_run->notifications.push_back("WM_INITMENUPOPUP " + menuParam(wParam) + " " +
                                     std::to_string(lParamBits));
      break;
    case win::WM_MENUSELECT:
      g_run->notifications.push_back("WM_MENUSELECT " + std::to_string(wParam & 0xFFFF) + " " +
                                     Hex((wParam >> 16) & 0xFFFF) + " " + menuParam(lParamBits));
      break;
    default: break;
  }
}

inline win::LResult WIN_CALLBACK OwnerProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                           win::LParam lParam) {
  if (message == win::WM_COMMAND && g_run != nullptr) {
    g_run->commands.push_back(static_cast<win::Uint>(wParam & 0xFFFF));
    return 0;
  }
  if (g_run != nullptr) Note(message, wParam, lParam);
  if (message == win::WM_TIMER && g_run != nullptr) {
    const win::Hwnd popup = VisiblePopup();
    if (wParam == kKeysTimer && popup != 0) {
      win::KillTimer(hwnd, kKeysTimer);
      for (win::WParam key : g_run->keys) PostKey(popup, key);
      PostKey(popup, win::VK_RETURN);
      for (win::WParam key : g_run->afterReturn) PostKey(popup, key);
      g_run->keysPosted = true;
      win::SetTimer(hwnd, kEscapeTimer, 300, nullptr);
    } else if (wParam == kEscapeTimer) {
      // One level a tick: each Escape takes the innermost window away.
      if (popup != 0) {
        PostKey(popup, win::VK_ESCAPE);
      } else {
        win::KillTimer(hwnd, kEscapeTimer);
      }
    }
    return 0;
  }
  return win::DefWindowProcA(hwnd, message, wParam, lParam);
}

// The toolbar's kind of menu: separators among the entries, and a last
// entry whose submenu has a separator of its own.
inline win::Hmenu MakeMenu() {
  const win::Hmenu sub = win::CreatePopupMenu();
  win::AppendMenuA(sub, win::MF_STRING, 21, "Echo one");
  win::AppendMenuA(sub, win::MF_SEPARATOR, 0, nullptr);
  win::AppendMenuA(sub, win::MF_STRING, 22, "Echo two");
  const win::Hmenu menu = win::CreatePopupMenu();
  win::AppendMenuA(menu, win::MF_STRING, 11, "Alpha");
  win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
  win::AppendMenuA(menu, win::MF_STRING, 12, "Bravo");
  win::AppendMenuA(menu, win::MF_STRING, 13, "Charlie");
  win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
  win::AppendMenuA(menu, win::MF_STRING, 14, "Delta");
  win::AppendMenuA(menu, win::MF_POPUP, sub, "Echo");
  return menu;
}

// Entries the toolbar's menus lack: a separator first, mnemonics, a
// greyed and a disabled command, and a greyed entry with a submenu.
inline win::Hmenu MakeMarkedMenu() {
  const win::Hmenu sub = win::CreatePopupMenu();
  win::AppendMenuA(sub, win::MF_STRING, 41, "Juliet");
  const win::Hmenu menu = win::CreatePopupMenu();
  win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
  win::AppendMenuA(menu, win::MF_STRING, 31, "&Foxtrot");
  win::AppendMenuA(menu, win::MF_STRING | win::MF_GRAYED, 32, "Golf");
  win::AppendMenuA(menu, win::MF_STRING | win::MF_DISABLED, 33, "&Hotel");
  win::AppendMenuA(menu, win::MF_POPUP | win::MF_GRAYED, sub, "&India");
  win::AppendMenuA(menu, win::MF_STRING, 34, "&Kilo");
  return menu;
}

enum class MenuKind { Toolbar, Marked };

struct RuleCase {
  const char* name;
  std::vector<win::WParam> keys;  // Return follows them
  win::Uint chosen;               // the command, or kNothing
  MenuKind menu = MenuKind::Toolbar;
  std::vector<win::WParam> afterReturn = {};  // posted behind Return
};

inline void PrintTo(const RuleCase& rule, std::ostream* out) { *out << rule.name; }

constexpr win::WParam D = win::VK_DOWN;
constexpr win::WParam U = win::VK_UP;
constexpr win::WParam R = win::VK_RIGHT;
constexpr win::WParam L = win::VK_LEFT;
constexpr win::WParam Esc = win::VK_ESCAPE;
constexpr win::WParam Home = win::VK_HOME;
constexpr win::WParam End = win::VK_END;
constexpr win::WParam Space = win::VK_SPACE;
constexpr win::WParam Click = kClickOutside;
constexpr MenuKind Marked = MenuKind::Marked;
constexpr MenuKind Toolbar = MenuKind::Toolbar;

inline const RuleCase kRules[] = {
    {"ReturnAloneChoosesNothing", {}, kNothing},
    {"DownTakesTheFirst", {D}, 11},
    {"DownPassesOverASeparator", {D, D}, 12},
    {"FourDownsTakeTheFourthEntry", {D, D, D, D}, 14},
    {"ReturnOnASubmenuEntryOnlyOpensIt", {D, D, D, D, D}, kNothing},
    {"DownWrapsToTheFirst", {D, D, D, D, D, D}, 11},
    {"UpTakesTheLastThenGoesBack", {U, U}, 14},
    {"UpPassesOverSeparators", {U, U, U, U}, 12},
    {"UpWrapsToTheLast", {U, U, U, U, U, U, U}, 14},
    {"RightOpensTheSubmenuAtItsFirst", {U, R}, 21},
    {"DownInTheSubmenuPassesItsSeparator", {U, R, D}, 22},
    {"LeftClosesTheSubmenu", {U, R, L, U}, 14},
    {"RightOnACommandDoesNothing", {D, R}, 11},
    {"EscapeAtTheTopClosesTheMenu", {D, Esc}, kNothing},
    {"EscapeClosesOnlyTheSubmenu", {U, R, Esc, U}, 14},
    {"LeftAtTheTopDoesNothing", {D, L}, 11},
    {"HomeTakesTheFirst", {D, D, D, Home}, 11},
    {"EndTakesTheLast", {End, U}, 14},
    {"SpaceChoosesAsReturnDoes", {U, Space}, 21},
    {"AClickOutsideEndsTheMenuBeforeReturnTakesEffect", {D}, kNothing, Toolbar, {Click}},
    {"AClickOutsideEndsTheMenuAfterTwoDowns", {D, D}, kNothing, Toolbar, {Click}},
    {"ALeadingSeparatorIsPassedOver", {D}, 31, Marked},
    {"HomePassesOverALeadingSeparator", {D, D, Home}, 31, Marked},
    {"EndTakesTheLastOfTheMarkedMenu", {End}, 34, Marked},
    {"AGreyedCommandIsNotChosen", {D, D}, kNothing, Marked},
    {"ADisabledCommandIsNotChosen", {D, D, D}, kNothing, Marked},
    {"AGreyedSubmenuDoesNotOpen", {D, D, D, D, R}, kNothing, Marked},
    {"AMnemonicChoosesItsEntry", {'K'}, 34, Marked},
    {"AMnemonicOfADisabledEntryChoosesNothing", {'H'}, kNothing, Marked},
    {"ALetterWithoutAMnemonicIsIgnored", {D, 'Z'}, 31, Marked},
};

class PopupMenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    win::WndClass existing;
    if (win::GetClassInfoA(kOwnerClass, &existing) == 0) {
      win::WndClass wc;
      wc.wndProc = OwnerProc;
      wc.className = kOwnerClass;
      ASSERT_NE(win::RegisterClassA(&wc), 0);
    }
    owner_ = win::CreateWindowExA(0, kOwnerClass, "Popup rules", win::WS_OVERLAPPED, 0, 0, 200, 100,
                                  0, 0, nullptr);
    ASSERT_NE(owner_, 0u);
    menu_ = MakeMenu();
    marked_ = MakeMarkedMenu();
    // Out of the menu's way, so no entry is highlighted by the pointer.
    win::SetCursorPos(win::GetSystemMetrics(win::SM_CXSCREEN) - 1,
                      win::GetSystemMetrics(win::SM_CYSCREEN) - 1);
  }
  void TearDown() override {
    g_run = nullptr;
    win::DestroyMenu(menu_);
    win::DestroyMenu(marked_);
    win::DestroyWindow(owner_);
  }

  // Opens the menu, lets the keys choose, and pumps until the menu has
  // closed and its command (if any) has arrived.
  MenuRun Choose(const std::vector<win::WParam>& keys, MenuKind kind = MenuKind::Toolbar,
                 const std::vector<win::WParam>& afterReturn = {}) {
    MenuRun run;
    run.keys = keys;
    run.afterReturn = afterReturn;
    const win::Hmenu menu = kind == MenuKind::Toolbar ? menu_ : marked_;
    run.menuNames[menu] = "menu";
    for (std::int32_t i = 0; i < win::GetMenuItemCount(menu); ++i) {
      if (const win::Hmenu sub = win::GetSubMenu(menu, i)) {
        run.menuNames[sub] = "submenu";
      }
    }
    g_run = &run;
    win::SetTimer(owner_, kKeysTimer, 20, nullptr);
    EXPECT_NE(win::TrackPopupMenu(menu, win::TPM_LEFTALIGN, 20, 20, 0, owner_, nullptr), 0);
    const std::uint64_t deadline = win::GetTickCount64() + 5'000;
    while (win::GetTickCount64() < deadline && !(run.keysPosted && VisiblePopup() == 0)) {
      Pump(20);
    }
    Pump(0);  // the command posted as the menu closed
    EXPECT_TRUE(run.keysPosted);
    EXPECT_EQ(VisiblePopup(), 0u) << "the menu stayed open";
    g_run = nullptr;
    return run;
  }

  static void Pump(win::Dword waitMs) {
    win::Msg msg;
    while (win::PeekMessageA(&msg, 0, 0, 0, win::PM_REMOVE)) {
      win::TranslateMessage(&msg);
      win::DispatchMessageA(&msg);
    }
    if (waitMs > 0) {
      win::MsgWaitForMultipleObjects(0, nullptr, 0, waitMs, win::QS_ALLINPUT);
    }
  }

  win::Hwnd owner_ = 0;
  win::Hmenu menu_ = 0;
  win::Hmenu marked_ = 0;
};

class PopupMenuRules : public PopupMenuFixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(PopupMenuRules, KeysChooseTheEntry) {
  const RuleCase& rule = GetParam();
  const std::vector<win::Uint> commands = Choose(rule.keys, rule.menu, rule.afterReturn).commands;
  if (rule.chosen == kNothing) {
    EXPECT_TRUE(commands.empty());
  } else {
    EXPECT_EQ(commands, std::vector<win::Uint>{rule.chosen});
  }
}

// What the menu's owner is told, in order, while keys drive the menu.
struct NotificationCase {
  const char* name;
  std::vector<win::WParam> keys;  // Return follows them
  MenuKind menu;
  std::vector<std::string> told;
  std::vector<win::WParam> afterReturn = {};
};

inline void PrintTo(const NotificationCase& c, std::ostream* out) { *out << c.name; }

inline const std::vector<std::string> kMenuOpens = {"WM_ENTERMENULOOP 1",
                                                    "WM_INITMENUPOPUP menu 0"};
inline const std::vector<std::string> kMenuEnds = {"WM_MENUSELECT 0 0xFFFF 0", "WM_EXITMENULOOP 1"};

inline std::vector<std::string> Told(const std::vector<std::string>& between) {
  std::vector<std::string> told = kMenuOpens;
  told.insert(told.end(), between.begin(), between.end());
  told.insert(told.end(), kMenuEnds.begin(), kMenuEnds.end());
  return told;
}

// A command is named by its identifier, an entry with a submenu by its
// position; the high word carries the entry's flags with MF_HILITE.
inline const NotificationCase kNotifications[] = {
    {"AnEntryChosen",
     {D, D},
     Toolbar,
     Told({"WM_MENUSELECT 11 0x80 menu", "WM_MENUSELECT 12 0x80 menu"})},
    {"ASubmenuEntryChosen",
     {U, R},
     Toolbar,
     Told({"WM_MENUSELECT 6 0x90 menu", "WM_INITMENUPOPUP submenu 6",
           "WM_MENUSELECT 21 0x80 submenu"})},
    {"EscapeOutOfASubmenuAndTheMenu",
     {U, R, Esc, Esc},
     Toolbar,
     Told({"WM_MENUSELECT 6 0x90 menu", "WM_INITMENUPOPUP submenu 6",
           "WM_MENUSELECT 21 0x80 submenu"})},
    {"LeftOutOfASubmenu",
     {U, R, L, D},
     Toolbar,
     Told({"WM_MENUSELECT 6 0x90 menu", "WM_INITMENUPOPUP submenu 6",
           "WM_MENUSELECT 21 0x80 submenu", "WM_MENUSELECT 11 0x80 menu"})},
    {"GreyedAndDisabledEntriesHighlighted",
     {D, D, D, D, U},
     Marked,
     Told({"WM_MENUSELECT 31 0x80 menu", "WM_MENUSELECT 32 0x81 menu", "WM_MENUSELECT 33 0x82 menu",
           "WM_MENUSELECT 4 0x91 menu", "WM_MENUSELECT 33 0x82 menu"})},
    {"AMnemonic", {'K'}, Marked, Told({"WM_MENUSELECT 34 0x80 menu"})},
    {"AClickOutside", {D}, Toolbar, Told({"WM_MENUSELECT 11 0x80 menu"}), {Click}},
};

class PopupMenuNotifications : public PopupMenuFixture,
                               public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(PopupMenuNotifications, OwnerIsToldInOrder) {
  const NotificationCase& c = GetParam();
  EXPECT_EQ(Choose(c.keys, c.menu, c.afterReturn).notifications, c.told);
}

}  // namespace popup_menu_rules
