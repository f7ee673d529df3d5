// Toolbar popup menus: an icon clicked, its menu driven with arrow keys
// and Enter, the cursor kept out of the menu's way meanwhile.
#include <cmath>

#include "client/calls.h"
#include "client/wait.h"
#include "nav/nav.h"
#include "nav/toolbar_popup.h"
#include "platform/forms/forms.h"

namespace tolvenar {
namespace {

win::Hwnd ToolbarIcon(int n) {
  const win::Hwnd frame = win::FindWindowA("AOL Frame25", nullptr);
  const win::Hwnd toolbar = calls::Child(frame, "AOL Toolbar");
  const win::Hwnd icons = calls::Child(toolbar, "_AOL_Toolbar");
  return calls::NthChild(icons, "_AOL_Icon", n);
}

void PostPair(win::Hwnd window, win::Uint down, win::Uint up,
              win::WParam wParam) {
  win::PostMessageA(window, down, wParam, 0);
  win::PostMessageA(window, up, wParam, 0);
}

std::int32_t WholeNumber(double twips) {
  return static_cast<std::int32_t>(std::lround(twips));
}

}  // namespace

bool toolbar_popup::Choose(int icon, const std::vector<std::uint32_t>& keys) {
  wait::Operation operation;
  const win::Hwnd button = ToolbarIcon(icon);
  win::Point saved;
  win::GetCursorPos(&saved);
  // The screen's size in twips lies beyond it; the window system clamps
  // the cursor into the bottom-right corner.
  win::SetCursorPos(WholeNumber(forms::ScreenWidthTwips()),
                    WholeNumber(forms::ScreenHeightTwips()));
  PostPair(button, win::WM_LBUTTONDOWN, win::WM_LBUTTONUP, 0);
  // No events of the application are handled while the menu is awaited.
  win::Hwnd popup = 0;
  const bool open = wait::Until([&] {
    popup = win::FindWindowA("#32768", nullptr);
    return win::IsWindowVisible(popup) == 1;
  });
  if (open) {
    for (const std::uint32_t key : keys) {
      PostPair(popup, win::WM_KEYDOWN, win::WM_KEYUP, key);
    }
    PostPair(popup, win::WM_KEYDOWN, win::WM_KEYUP, win::VK_RETURN);
  }
  // Right after the keys, whether or not the menu has closed yet.
  win::SetCursorPos(saved.x, saved.y);
  return open;
}

void ChooseToolbarPopupItem(int icon, const std::vector<std::uint32_t>& keys) {
  toolbar_popup::Choose(icon, keys);
}

void PickIcon3MenuItem2() {
  ChooseToolbarPopupItem(3, {win::VK_DOWN, win::VK_DOWN});
}

void PickIcon3MenuItem4() {
  ChooseToolbarPopupItem(
      3, {win::VK_DOWN, win::VK_DOWN, win::VK_DOWN, win::VK_DOWN});
}

void PickIcon3MenuItem5() {
  ChooseToolbarPopupItem(3, {win::VK_DOWN, win::VK_DOWN, win::VK_DOWN,
                             win::VK_DOWN, win::VK_DOWN});
}

void PickIcon3MenuLastSubitem() {
  ChooseToolbarPopupItem(3, {win::VK_UP, win::VK_RIGHT});
}

}  // namespace tolvenar
