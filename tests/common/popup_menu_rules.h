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
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win.h"

namespace popup_menu_rules {

constexpr char kOwnerClass[] = "TolvenarPopupRulesOwner";
constexpr std::uintptr_t kKeysTimer = 1;
constexpr std::uintptr_t kEscapeTimer = 2;
constexpr win::Uint kNothing = 0;

struct MenuRun {
  std::vector<win::WParam> keys;
  bool keysPosted = false;
  std::vector<win::Uint> commands;
};
inline MenuRun* g_run = nullptr;

// The first visible popup menu among the top-level "#32768" windows.
inline win::Hwnd VisiblePopup() {
  for (win::Hwnd popup = win::FindWindowExA(0, 0, "#32768", nullptr);
       popup != 0; popup = win::FindWindowExA(0, popup, "#32768", nullptr)) {
    if (win::IsWindowVisible(popup) == 1) return popup;
  }
  return 0;
}

inline void PostKey(win::Hwnd popup, win::WParam key) {
  win::PostMessageA(popup, win::WM_KEYDOWN, key, 0);
  win::PostMessageA(popup, win::WM_KEYUP, key, 0);
}

inline win::LResult WIN_CALLBACK OwnerProc(win::Hwnd hwnd, win::Uint message,
                                           win::WParam wParam, win::LParam lParam) {
  if (message == win::WM_COMMAND && g_run != nullptr) {
    g_run->commands.push_back(static_cast<win::Uint>(wParam & 0xFFFF));
    return 0;
  }
  if (message == win::WM_TIMER && g_run != nullptr) {
    const win::Hwnd popup = VisiblePopup();
    if (wParam == kKeysTimer && popup != 0) {
      win::KillTimer(hwnd, kKeysTimer);
      for (win::WParam key : g_run->keys) PostKey(popup, key);
      PostKey(popup, win::VK_RETURN);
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

struct RuleCase {
  const char* name;
  std::vector<win::WParam> keys;  // Return follows them
  win::Uint chosen;               // the command, or kNothing
};

inline void PrintTo(const RuleCase& rule, std::ostream* out) { *out << rule.name; }

constexpr win::WParam D = win::VK_DOWN;
constexpr win::WParam U = win::VK_UP;
constexpr win::WParam R = win::VK_RIGHT;
constexpr win::WParam L = win::VK_LEFT;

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
};

class PopupMenuRules : public ::testing::TestWithParam<RuleCase> {
 protected:
  void SetUp() override {
    win::WndClass existing;
    if (win::GetClassInfoA(kOwnerClass, &existing) == 0) {
      win::WndClass wc;
      wc.wndProc = OwnerProc;
      wc.className = kOwnerClass;
      ASSERT_NE(win::RegisterClassA(&wc), 0);
    }
    owner_ = win::CreateWindowExA(0, kOwnerClass, "Popup rules",
                                  win::WS_OVERLAPPED, 0, 0, 200, 100, 0, 0,
                                  nullptr);
    ASSERT_NE(owner_, 0u);
    menu_ = MakeMenu();
    // Out of the menu's way, so no entry is highlighted by the pointer.
    win::SetCursorPos(win::GetSystemMetrics(win::SM_CXSCREEN) - 1,
                      win::GetSystemMetrics(win::SM_CYSCREEN) - 1);
  }
  void TearDown() override {
    g_run = nullptr;
    win::DestroyMenu(menu_);
    win::DestroyWindow(owner_);
  }

  // Opens the menu, lets the keys choose, and pumps until the menu has
  // closed and its command (if any) has arrived.
  std::vector<win::Uint> Choose(const std::vector<win::WParam>& keys) {
    MenuRun run;
    run.keys = keys;
    g_run = &run;
    win::SetTimer(owner_, kKeysTimer, 20, nullptr);
    EXPECT_NE(win::TrackPopupMenu(menu_, win::TPM_LEFTALIGN, 20, 20, 0, owner_,
                                  nullptr),
              0);
    const std::uint64_t deadline = win::GetTickCount64() + 5'000;
    while (win::GetTickCount64() < deadline &&
           !(run.keysPosted && VisiblePopup() == 0)) {
      Pump(20);
    }
    Pump(0);  // the command posted as the menu closed
    EXPECT_TRUE(run.keysPosted);
    EXPECT_EQ(VisiblePopup(), 0u) << "the menu stayed open";
    return run.commands;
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
};

TEST_P(PopupMenuRules, KeysChooseTheEntry) {
  const RuleCase& rule = GetParam();
  const std::vector<win::Uint> commands = Choose(rule.keys);
  if (rule.chosen == kNothing) {
    EXPECT_TRUE(commands.empty());
  } else {
    EXPECT_EQ(commands, std::vector<win::Uint>{rule.chosen});
  }
}

}  // namespace popup_menu_rules
