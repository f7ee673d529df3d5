// Popup menus of the simulated desktop: TrackPopupMenu's "#32768" windows
// with the window system's menu keyboard rules. The one OS thread cannot
// block in a menu loop, so the menu is modeless: TrackPopupMenu returns at
// once and the choice reaches the owner as a posted WM_COMMAND, as it does
// on Windows once the menu closes.
//
// Keys reach the menu as WM_KEYDOWN on any of its windows. Opened, no entry
// is highlighted; Down and Up move to the next and previous entry, passing
// over separators and wrapping at the ends (from nothing highlighted, Down
// takes the first and Up the last); Right, and Return, on an entry with a
// submenu open it with its first entry highlighted; Left and Escape close
// the innermost submenu, Escape the whole menu at the top; Return on a
// command chooses it.
#include <optional>

#include "platform/sim/desktop.h"

namespace win::sim::detail {
namespace {

constexpr char kPopupClass[] = "#32768";
constexpr std::int32_t kItemHeight = 20;
constexpr std::int32_t kSeparatorHeight = 8;
constexpr std::int32_t kWidth = 160;

struct Level {
  Hmenu menu = 0;
  Hwnd window = 0;
  int highlighted = -1;  // none
};

// The menu being tracked; the window system tracks one at a time.
struct Tracking {
  Hwnd owner = 0;
  std::vector<Level> levels;  // the popup, then each open submenu
};

std::optional<Tracking>& Current() {
  static std::optional<Tracking> tracking;
  return tracking;
}

const std::vector<MenuItem>* ItemsOf(Hmenu menu) {
  const auto& menus = State().menus;
  const auto it = menus.find(menu);
  return it == menus.end() ? nullptr : &it->second.items;
}

bool Selectable(const MenuItem& item) {
  return (item.flags & MF_SEPARATOR) == 0;
}

// The next selectable entry from `from` in `step` direction, wrapping;
// -1 when the menu has none.
int Next(const std::vector<MenuItem>& items, int from, int step) {
  const int count = static_cast<int>(items.size());
  if (count == 0) return -1;
  int at = from;
  if (at < 0) at = step > 0 ? -1 : count;
  for (int tried = 0; tried < count; ++tried) {
    at = ((at + step) % count + count) % count;
    if (Selectable(items[static_cast<std::size_t>(at)])) return at;
  }
  return -1;
}

Hwnd OpenWindow(Hmenu menu, std::int32_t x, std::int32_t y) {
  std::int32_t height = 4;
  for (const MenuItem& item : *ItemsOf(menu)) {
    height += Selectable(item) ? kItemHeight : kSeparatorHeight;
  }
  return CreateWindowExA(WS_EX_TOPMOST, kPopupClass, "",
                         WS_POPUP | WS_VISIBLE | WS_BORDER, x, y, kWidth,
                         height, 0, 0, nullptr);
}

// Ends the tracking and takes its windows away, innermost first; but
// `going`, a window already being destroyed.
void Close(Hwnd going = 0) {
  if (!Current()) return;
  const std::vector<Level> levels = Current()->levels;
  Current().reset();
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    if (it->window != going) DestroyWindow(it->window);
  }
}

void CloseInnermost() {
  Tracking& tracking = *Current();
  const Hwnd window = tracking.levels.back().window;
  tracking.levels.pop_back();
  DestroyWindow(window);
}

// Opens the highlighted entry's submenu; false when it has none.
bool OpenSubmenu() {
  Tracking& tracking = *Current();
  const Level& level = tracking.levels.back();
  if (level.highlighted < 0) return false;
  const MenuItem& item =
      (*ItemsOf(level.menu))[static_cast<std::size_t>(level.highlighted)];
  if ((item.flags & MF_POPUP) == 0) return false;
  const auto submenu = static_cast<Hmenu>(item.id);
  const std::vector<MenuItem>* items = ItemsOf(submenu);
  if (items == nullptr) return false;
  Rect at;
  GetWindowRect(level.window, &at);
  const Hwnd window =
      OpenWindow(submenu, at.right, at.top + kItemHeight * level.highlighted);
  tracking.levels.push_back(Level{submenu, window, Next(*items, -1, 1)});
  return true;
}

void Choose() {
  const Level& level = Current()->levels.back();
  if (level.highlighted < 0) {
    Close();  // Return with nothing highlighted just closes the menu
    return;
  }
  const MenuItem item =
      (*ItemsOf(level.menu))[static_cast<std::size_t>(level.highlighted)];
  if ((item.flags & MF_POPUP) != 0) {
    OpenSubmenu();
    return;
  }
  const Hwnd owner = Current()->owner;
  Close();
  if ((item.flags & MF_GRAYED) == 0) {
    PostMessageA(owner, WM_COMMAND, item.id & 0xFFFF, 0);
  }
}

void Key(WParam key) {
  Tracking& tracking = *Current();
  Level& level = tracking.levels.back();
  const std::vector<MenuItem>* items = ItemsOf(level.menu);
  if (items == nullptr) {
    Close();
    return;
  }
  switch (key) {
    case VK_DOWN:
      level.highlighted = Next(*items, level.highlighted, 1);
      break;
    case VK_UP:
      level.highlighted = Next(*items, level.highlighted, -1);
      break;
    case VK_RIGHT:
      OpenSubmenu();
      break;
    case VK_LEFT:
      if (tracking.levels.size() > 1) CloseInnermost();
      break;
    case VK_ESCAPE:
      if (tracking.levels.size() > 1) {
        CloseInnermost();
      } else {
        Close();
      }
      break;
    case VK_RETURN:
      Choose();
      break;
    default:
      break;
  }
}

bool Tracks(Hwnd hwnd) {
  if (!Current()) return false;
  for (const Level& level : Current()->levels) {
    if (level.window == hwnd) return true;
  }
  return false;
}

LResult WIN_CALLBACK PopupMenuProc(Hwnd hwnd, Uint message, WParam wParam,
                                   LParam lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (Tracks(hwnd)) Key(wParam);
      return 0;
    case WM_CLOSE:
      if (Tracks(hwnd)) {
        Close();
        return 0;
      }
      break;
    case WM_DESTROY:
      // Destroyed from outside: the menu it belonged to is over.
      if (Tracks(hwnd)) Close(hwnd);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterPopupMenuClass() {
  Current().reset();
  WndClass wc;
  wc.wndProc = PopupMenuProc;
  wc.className = kPopupClass;
  RegisterClassA(&wc);
  State().systemProcs.push_back(PopupMenuProc);
}

}  // namespace win::sim::detail

namespace win {

Bool TrackPopupMenu(Hmenu menu, Uint flags, std::int32_t x, std::int32_t y,
                    std::int32_t /*reserved*/, Hwnd owner,
                    const Rect* /*rect*/) {
  using namespace sim::detail;
  SystemCall call("TrackPopupMenu", owner, 0, menu);
  // The answer by return value needs a menu loop that blocks.
  if ((flags & TPM_RETURNCMD) != 0) return 0;
  // A menu whose owner has gone is over.
  if (Current() && Find(Current()->owner) == nullptr) Close();
  const std::vector<MenuItem>* items = ItemsOf(menu);
  if (items == nullptr || items->empty() || Find(owner) == nullptr ||
      Current()) {
    return 0;
  }
  Current() = Tracking{owner, {}};
  const Hwnd window = OpenWindow(menu, x, y);
  if (window == 0) {
    Current().reset();
    return 0;
  }
  Current()->levels.push_back(Level{menu, window, -1});
  return 1;
}

}  // namespace win
