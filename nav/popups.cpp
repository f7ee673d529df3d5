// Toolbar popup menus: an icon clicked, its menu driven with arrow keys
// and Enter, the cursor kept out of the menu's way meanwhile.
#include <algorithm>
#include <cmath>

#include "client/wait.h"
#include "client/window_model.h"
#include "nav/internal/toolbar_popup.h"
#include "nav/nav.h"
#include "platform/addressed_process.h"
#include "platform/forms/forms.h"

namespace tolvenar {
namespace {

void PostPair(win::Hwnd window, win::Uint down, win::Uint up, win::WParam wParam) {
  win::PostMessageA(window, down, wParam, 0);
  win::PostMessageA(window, up, wParam, 0);
}

std::int32_t WholeNumber(double twips) { return static_cast<std::int32_t>(std::lround(twips)); }

using window_model::classes::kPopupMenu;

bool Shown(win::Hwnd window) { return win::IsWindowVisible(window) == 1; }

// The client's popup menus on screen, each level of a menu a window of its
// own. A hidden menu window is not an open menu, and may be shown again
// for the next one; another program's menu is never the client's.
std::vector<win::Hwnd> ShownMenus() {
  std::vector<win::Hwnd> shown;
  // The search notes each menu it finds as the program worked with; other
  // programs' menus must not become that program.
  const win::Dword addressed = win::addressed_process::Last();
  win::Dword client = 0;
  for (win::Hwnd menu = win::FindWindowExA(0, 0, kPopupMenu, nullptr); menu != 0;
       menu = win::FindWindowExA(0, menu, kPopupMenu, nullptr)) {
    if (!Shown(menu)) continue;
    if (client == 0) {
      win::addressed_process::Restore(addressed);
      client = window_model::ClientProcess();
    }
    if (window_model::OfClientProcess(menu, client)) shown.push_back(menu);
  }
  win::addressed_process::Restore(client != 0 ? client : addressed);
  return shown;
}

// The first menu on screen that was not among `before`: the one the click
// opened, never the member's.
win::Hwnd NewMenu(const std::vector<win::Hwnd>& before) {
  for (const win::Hwnd menu : ShownMenus()) {
    if (std::find(before.begin(), before.end(), menu) == before.end()) {
      return menu;
    }
  }
  return 0;
}

// Takes down a menu this call opened that did not close: Escape once for
// each of its levels on screen.
void CloseMenu(win::Hwnd popup, const std::vector<win::Hwnd>& before) {
  std::size_t levels = 0;
  for (const win::Hwnd menu : ShownMenus()) {
    if (std::find(before.begin(), before.end(), menu) == before.end()) ++levels;
  }
  for (std::size_t i = 0; i < levels; ++i) {
    PostPair(popup, win::WM_KEYDOWN, win::WM_KEYUP, win::VK_ESCAPE);
  }
}

// Under Wine the menu's process goes on reporting the pointer where it
// stood during the menu for a moment after the menu has gone, and a
// position put back while the menu still held the pointer does not stay.
// So the cursor is put back until it has stayed put for a moment; a few
// tries at most, in case it is the member who moves it.
constexpr std::uint64_t kCursorSteadyMs = 150;
constexpr std::uint64_t kCursorSettleLimitMs = 1'000;
constexpr int kCursorPutsAgain = 3;

void PutCursorBack(const win::Point& saved) {
  win::SetCursorPos(saved.x, saved.y);
  const std::uint64_t start = win::GetTickCount64();
  std::uint64_t steadySince = start;
  int putsLeft = kCursorPutsAgain;
  for (;;) {
    win::Sleep(wait::kSliceMs);
    const std::uint64_t now = win::GetTickCount64();
    win::Point at;
    if (win::GetCursorPos(&at) == 0) return;
    if (at.x != saved.x || at.y != saved.y) {
      if (putsLeft-- == 0) return;
      win::SetCursorPos(saved.x, saved.y);
      steadySince = now;
    } else if (now - steadySince >= kCursorSteadyMs) {
      return;
    }
    if (now - start >= kCursorSettleLimitMs) return;
  }
}

}  // namespace

bool toolbar_popup::Choose(int icon, const std::vector<std::uint32_t>& keys) {
  wait::Operation operation;
  const win::Hwnd button = window_model::ToolbarIcon(icon);
  win::Point saved;
  const bool cursorKnown = win::GetCursorPos(&saved) != 0;
  // The screen's size in twips lies beyond it; the window system clamps
  // the cursor into the bottom-right corner.
  win::SetCursorPos(WholeNumber(forms::ScreenWidthTwips()),
                    WholeNumber(forms::ScreenHeightTwips()));
  const std::vector<win::Hwnd> menusBefore = ShownMenus();
  PostPair(button, win::WM_LBUTTONDOWN, win::WM_LBUTTONUP, 0);
  // No events of the application are handled while the menu is open: they
  // could start another pick, whose keys would reach this menu.
  win::Hwnd popup = 0;
  bool open = wait::Until(
      [&] {
        popup = NewMenu(menusBefore);
        return popup != 0;
      },
      wait::Events::Leave);
  if (open) {
    for (const std::uint32_t key : keys) {
      PostPair(popup, win::WM_KEYDOWN, win::WM_KEYUP, key);
    }
    PostPair(popup, win::WM_KEYDOWN, win::WM_KEYUP, win::VK_RETURN);
    // The cursor goes back once the menu has closed: while it is open it
    // holds the pointer, so a position put back would not stay, and a pick
    // that came next would find this menu still open.
    if (!wait::Until([&] { return !Shown(popup); }, wait::Events::Leave)) {
      CloseMenu(popup, menusBefore);
      open = false;
    }
  }
  if (cursorKnown) {
    if (open) {
      PutCursorBack(saved);
    } else {
      win::SetCursorPos(saved.x, saved.y);
    }
  }
  return open;
}

void ChooseToolbarPopupItem(int icon, const std::vector<std::uint32_t>& keys) {
  const wait::Operation operation;
  toolbar_popup::Choose(icon, keys);
}

void PickIcon3MenuItem2() {
  const wait::Operation operation;
  ChooseToolbarPopupItem(3, {win::VK_DOWN, win::VK_DOWN});
}

void PickIcon3MenuItem4() {
  const wait::Operation operation;
  ChooseToolbarPopupItem(3, {win::VK_DOWN, win::VK_DOWN, win::VK_DOWN, win::VK_DOWN});
}

void PickIcon3MenuItem5() {
  const wait::Operation operation;
  ChooseToolbarPopupItem(3, {win::VK_DOWN, win::VK_DOWN, win::VK_DOWN, win::VK_DOWN, win::VK_DOWN});
}

void PickIcon3MenuLastSubitem() {
  const wait::Operation operation;
  ChooseToolbarPopupItem(3, {win::VK_UP, win::VK_RIGHT});
}

}  // namespace tolvenar
