// Menus of the simulated desktop: bars and popups with their entries, as
// the menu routines read them.
#include <algorithm>
#include <cstring>

#include "platform/sim/internal/desktop.h"

namespace win {
namespace {

using sim::detail::Menu;
using sim::detail::MenuItem;
using sim::detail::State;

// Never reused, like window handles.
Hmenu nextMenu = 0x00A00010;

Menu* FindMenu(Hmenu menu) {
  auto& menus = State().menus;
  const auto it = menus.find(menu);
  return it == menus.end() ? nullptr : &it->second;
}

// Handles rise in steps of 4, so the first menu gets 0x00A00010 and the second 0x00A00014.
Hmenu NewMenu(bool popup) {
  const Hmenu handle = nextMenu;
  nextMenu += 4;
  State().menus[handle] = Menu{popup, {}};
  return handle;
}

// The entry pointer leads into the menu's own vector, so it must not be kept across an append to
// that menu or its destruction.
const MenuItem* ItemAt(Hmenu menu, std::int32_t position) {
  const Menu* found = FindMenu(menu);
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (found == nullptr || position < 0 ||
      static_cast<std::size_t>(position) >= found->items.size()) {
    return nullptr;
  }
  return &found->items[static_cast<std::size_t>(position)];
}

// By command: the entry with that identifier, in this menu or below it.
const MenuItem* ItemByCommand(Hmenu menu, Uint id) {
  const Menu* found = FindMenu(menu);
  if (found == nullptr) return nullptr;
  for (const MenuItem& item : found->items) {
    // A popup entry's id holds its submenu's handle, so it is searched below and never compared
    // with the command. The search goes depth first, and the first match in menu order wins.
    if ((item.flags & MF_POPUP) != 0) {
      if (const MenuItem* inner = ItemByCommand(static_cast<Hmenu>(item.id), id)) {
        return inner;
      }
    } else if ((item.flags & MF_SEPARATOR) == 0 && item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace

Hmenu CreateMenu() { return NewMenu(false); }
Hmenu CreatePopupMenu() { return NewMenu(true); }

Bool AppendMenuA(Hmenu menu, Uint flags, std::uintptr_t idOrSubMenu, const char* text) {
  Menu* found = FindMenu(menu);
  if (found == nullptr) return 0;
  if ((flags & MF_POPUP) != 0 && FindMenu(static_cast<Hmenu>(idOrSubMenu)) == nullptr) {
    return 0;
  }
  found->items.push_back(
      MenuItem{flags, idOrSubMenu, (flags & MF_SEPARATOR) == 0 && text != nullptr ? text : ""});
  return 1;
}

Bool DestroyMenu(Hmenu menu) {
  Menu* found = FindMenu(menu);
  if (found == nullptr) return 0;
  // The entries are copied because erasing the menu frees them. Erasing comes before the descent,
  // so a submenu that leads back here finds no menu and the recursion ends.
  const std::vector<MenuItem> items = found->items;
  State().menus.erase(menu);
  for (const MenuItem& item : items) {
    if ((item.flags & MF_POPUP) != 0) DestroyMenu(static_cast<Hmenu>(item.id));
  }
  return 1;
}

Bool SetMenu(Hwnd hwnd, Hmenu menu) {
  sim::detail::Window* window = sim::detail::Find(hwnd);
  // A child window takes no menu bar. A menu of 0 passes the next check and clears the window's
  // menu.
  if (window == nullptr || (window->style & WS_CHILD) != 0) return 0;
  if (menu != 0 && FindMenu(menu) == nullptr) return 0;
  window->menu = menu;
  return 1;
}

Hmenu GetMenu(Hwnd hwnd) {
  const sim::detail::Window* window = sim::detail::Find(hwnd);
  return window == nullptr ? 0 : window->menu;
}

std::int32_t GetMenuItemCount(Hmenu menu) {
  const Menu* found = FindMenu(menu);
  // An unknown menu gives -1, an empty one 0.
  return found == nullptr ? -1 : static_cast<std::int32_t>(found->items.size());
}

Hmenu GetSubMenu(Hmenu menu, std::int32_t position) {
  const MenuItem* item = ItemAt(menu, position);
  return item != nullptr && (item->flags & MF_POPUP) != 0 ? static_cast<Hmenu>(item->id) : 0;
}

Uint GetMenuItemID(Hmenu menu, std::int32_t position) {
  const MenuItem* item = ItemAt(menu, position);
  // A submenu entry has no command identifier, so it answers like a missing position.
  if (item == nullptr || (item->flags & MF_POPUP) != 0) return 0xFFFFFFFF;
  return static_cast<Uint>(item->id);
}

std::int32_t GetMenuStringA(Hmenu menu, Uint item, char* buffer, std::int32_t size, Uint flags) {
  const MenuItem* found = (flags & MF_BYPOSITION) != 0
                              ? ItemAt(menu, static_cast<std::int32_t>(item))
                              : ItemByCommand(menu, item);
  if (found == nullptr) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
  }
  const auto length = static_cast<std::int32_t>(found->text.size());
  if (buffer == nullptr || size <= 0) return length;
  const std::int32_t copied = std::min(length, size - 1);
  std::memcpy(buffer, found->text.data(), static_cast<std::size_t>(copied));
  buffer[copied] = '\0';
  return copied;
}

}  // namespace win
