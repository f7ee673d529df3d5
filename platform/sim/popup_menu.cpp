// Popup menus of the simulated desktop: TrackPopupMenu's "#32768" windows
// with the window system's menu keyboard rules. The one OS thread cannot
// block in a menu loop, so the menu is modeless: TrackPopupMenu returns at
// once and the choice reaches the owner as a posted WM_COMMAND, as it does
// on Windows once the menu closes.
//
// Keys reach the menu as WM_KEYDOWN on any of its windows. Opened, no entry
// is highlighted; Down and Up move to the next and previous entry, passing
// over separators and wrapping at the ends (from nothing highlighted, Down
// takes the first and Up the last), Home and End to the first and the
// last; Right opens the highlighted entry's submenu with its first entry
// highlighted, unless the entry is greyed or disabled; Left and Escape
// close the innermost submenu, Escape the whole menu at the top.
//
// Return, Space and letters act as the window system's menu loop has them
// act: through the character that translating the key queues behind what
// is already posted. Return or Space then chooses the highlighted command
// (a greyed or disabled one ends the menu choosing nothing) or opens the
// highlighted submenu; a letter chooses the entry it is the mnemonic of.
// A button pressed outside the menu ends it. The owner is told as on
// Windows: WM_ENTERMENULOOP and WM_INITMENUPOPUP as the menu opens,
// WM_MENUSELECT at each entry highlighted, WM_INITMENUPOPUP before a
// submenu opens, and a WM_MENUSELECT of nothing and WM_EXITMENULOOP as
// the menu ends.
#include <cctype>
#include <optional>

#include "platform/sim/internal/desktop.h"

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

bool Selectable(const MenuItem& item) { return (item.flags & MF_SEPARATOR) == 0; }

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
  return CreateWindowExA(WS_EX_TOPMOST, kPopupClass, "", WS_POPUP | WS_VISIBLE | WS_BORDER, x, y,
                         kWidth, height, 0, 0, nullptr);
}

constexpr Uint kHighlighted = 0x0080;  // MF_HILITE, as WM_MENUSELECT has it

bool Unavailable(const MenuItem& item) { return (item.flags & (MF_GRAYED | MF_DISABLED)) != 0; }

void TellOwner(Uint message, WParam wParam, LParam lParam) {
  if (Current()) SendMessageA(Current()->owner, message, wParam, lParam);
}

// Ends the tracking, tells the owner, and takes the menu's windows away,
// innermost first; but `going`, a window already being destroyed.
void Close(Hwnd going = 0) {
  if (!Current()) return;
  const Tracking ending = *Current();
  Current().reset();
  SendMessageA(ending.owner, WM_MENUSELECT, 0xFFFF0000u, 0);
  SendMessageA(ending.owner, WM_EXITMENULOOP, 1, 0);
  for (auto it = ending.levels.rbegin(); it != ending.levels.rend(); ++it) {
    if (it->window != going) DestroyWindow(it->window);
  }
}

void CloseInnermost() {
  Tracking& tracking = *Current();
  const Hwnd window = tracking.levels.back().window;
  tracking.levels.pop_back();
  DestroyWindow(window);
}

// Highlights an entry of the innermost level (none for -1); the owner
// hears of every change. A command is named by its identifier, an entry
// with a submenu by its position.
void Highlight(int index) {
  Level& level = Current()->levels.back();
  if (index == level.highlighted) return;
  level.highlighted = index;
  if (index < 0) return;
  const Hmenu menu = level.menu;
  const MenuItem& item = (*ItemsOf(menu))[static_cast<std::size_t>(index)];
  const WParam name = (item.flags & MF_POPUP) != 0 ? static_cast<WParam>(index)
                                                   : static_cast<WParam>(item.id & 0xFFFF);
  const Uint flags = (item.flags & (MF_GRAYED | MF_DISABLED | MF_POPUP)) | kHighlighted;
  TellOwner(WM_MENUSELECT, name | (static_cast<WParam>(flags) << 16), static_cast<LParam>(menu));
}

// Opens the highlighted entry's submenu; false when it has none, or the
// entry is greyed or disabled.
bool OpenSubmenu() {
  Tracking& tracking = *Current();
  const Level& level = tracking.levels.back();
  if (level.highlighted < 0) return false;
  const int position = level.highlighted;
  const MenuItem& item = (*ItemsOf(level.menu))[static_cast<std::size_t>(position)];
  if ((item.flags & MF_POPUP) == 0 || Unavailable(item)) return false;
  const auto submenu = static_cast<Hmenu>(item.id);
  if (ItemsOf(submenu) == nullptr) return false;
  Rect at;
  GetWindowRect(level.window, &at);
  TellOwner(WM_INITMENUPOPUP, static_cast<WParam>(submenu), position);
  if (!Current()) return false;
  const Hwnd window = OpenWindow(submenu, at.right, at.top + kItemHeight * position);
  Current()->levels.push_back(Level{submenu, window, -1});
  Highlight(Next(*ItemsOf(submenu), -1, 1));
  return true;
}

// Return or Space: the highlighted entry's command, or its submenu.
void Choose() {
  const Level& level = Current()->levels.back();
  if (level.highlighted < 0) {
    Close();  // nothing highlighted: the menu just closes
    return;
  }
  const MenuItem item = (*ItemsOf(level.menu))[static_cast<std::size_t>(level.highlighted)];
  if ((item.flags & MF_POPUP) != 0) {
    OpenSubmenu();  // a greyed one does not open, and the menu stays
    return;
  }
  const Hwnd owner = Current()->owner;
  if (!Unavailable(item)) {
    PostMessageA(owner, WM_COMMAND, item.id & 0xFFFF, 0);
  }
  Close();
}

// The entry of the innermost level whose text marks `key` with "&" (a
// doubled "&" is a plain one), matched regardless of case; -1 if none.
int MnemonicEntry(char key) {
  const std::vector<MenuItem>& items = *ItemsOf(Current()->levels.back().menu);
  const int wanted = std::toupper(static_cast<unsigned char>(key));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& text = items[i].text;
    for (std::size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size();
         at = text.find('&', at + 2)) {
      if (text[at + 1] == '&') continue;
      if (std::toupper(static_cast<unsigned char>(text[at + 1])) == wanted) {
        return static_cast<int>(i);
      }
      break;
    }
  }
  return -1;
}

void Character(WParam character) {
  if (character == '\r' || character == ' ') {
    Choose();
    return;
  }
  if (character < 0x20 || character > 0xFF) return;
  const int entry = MnemonicEntry(static_cast<char>(character));
  if (entry < 0) return;  // no entry of that letter: ignored
  Highlight(entry);
  if (Current()) Choose();
}

// The character TranslateMessage would queue for a key pressed with no
// shift key down; 0 for a key without one.
WParam CharacterOf(WParam key) {
  if (key == VK_RETURN) return '\r';
  if (key == VK_SPACE) return ' ';
  if (key >= 'A' && key <= 'Z') return key - 'A' + 'a';
  if (key >= '0' && key <= '9') return key;
  return 0;
}

void Key(Hwnd hwnd, WParam key) {
  Tracking& tracking = *Current();
  Level& level = tracking.levels.back();
  const std::vector<MenuItem>* items = ItemsOf(level.menu);
  if (items == nullptr) {
    Close();
    return;
  }
  switch (key) {
    case VK_DOWN: Highlight(Next(*items, level.highlighted, 1)); break;
    case VK_UP: Highlight(Next(*items, level.highlighted, -1)); break;
    case VK_HOME: Highlight(Next(*items, -1, 1)); break;
    case VK_END: Highlight(Next(*items, -1, -1)); break;
    case VK_RIGHT: OpenSubmenu(); break;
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
    default:
      if (const WParam character = CharacterOf(key)) {
        PostMessageA(hwnd, WM_CHAR, character, 0);
      }
      break;
  }
}

// A button pressed at a screen point (the menu loop reads a posted mouse
// message's point as the screen's): outside every level, it ends the menu.
void ButtonDown(LParam lParam) {
  const auto x = static_cast<std::int16_t>(lParam & 0xFFFF);
  const auto y = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
  for (const Level& level : Current()->levels) {
    Rect at;
    GetWindowRect(level.window, &at);
    if (x >= at.left && x < at.right && y >= at.top && y < at.bottom) return;
  }
  Close();
}

bool Tracks(Hwnd hwnd) {
  if (!Current()) return false;
  for (const Level& level : Current()->levels) {
    if (level.window == hwnd) return true;
  }
  return false;
}

LResult WIN_CALLBACK PopupMenuProc(Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (Tracks(hwnd)) Key(hwnd, wParam);
      return 0;
    case WM_CHAR:
      if (Tracks(hwnd)) Character(wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (Tracks(hwnd)) ButtonDown(lParam);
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
    default: break;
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
                    std::int32_t /*reserved*/, Hwnd owner, const Rect* /*rect*/) {
  using namespace sim::detail;
  SystemCall call("TrackPopupMenu", owner, 0, menu);
  // The answer by return value needs a menu loop that blocks.
  if ((flags & TPM_RETURNCMD) != 0) return 0;
  // A menu whose owner has gone is over.
  if (Current() && Find(Current()->owner) == nullptr) Close();
  const std::vector<MenuItem>* items = ItemsOf(menu);
  if (items == nullptr || items->empty() || Find(owner) == nullptr || Current()) {
    return 0;
  }
  Current() = Tracking{owner, {}};
  SendMessageA(owner, WM_ENTERMENULOOP, 1, 0);
  SendMessageA(owner, WM_INITMENUPOPUP, static_cast<WParam>(menu), 0);
  const Hwnd window = OpenWindow(menu, x, y);
  if (window == 0) {
    Current().reset();
    SendMessageA(owner, WM_EXITMENULOOP, 1, 0);
    return 0;
  }
  Current()->levels.push_back(Level{menu, window, -1});
  return 1;
}

}  // namespace win
