// The menu routines, forwarded to user32.
#include "platform/win32/internal/native.h"
#include "platform/win32/internal/observe.h"

namespace win {

using native::From;
using native::To;
using native::Wnd;

// Creates, fills, queries and shows menus by widening each 32-bit handle for user32 and narrowing
// the handles that come back. No state is kept between calls. A zero menu or window is answered
// here with the routine's failure value, except that SetMenu lets menu 0 through.
Hmenu CreateMenu() { return From(::CreateMenu()); }
Hmenu CreatePopupMenu() { return From(::CreatePopupMenu()); }

Bool AppendMenuA(Hmenu menu, Uint flags, std::uintptr_t idOrSubMenu, const char* text) {
  if (menu == 0) return 0;
  // A submenu travels as its handle, sign-extended like every handle.
  const UINT_PTR item = (flags & MF_POPUP) != 0
                            ? reinterpret_cast<UINT_PTR>(To<HMENU>(static_cast<Hmenu>(idOrSubMenu)))
                            : idOrSubMenu;
  return ::AppendMenuA(To<HMENU>(menu), flags, item, text);
}

Bool DestroyMenu(Hmenu menu) { return menu == 0 ? 0 : ::DestroyMenu(To<HMENU>(menu)); }

Bool SetMenu(Hwnd window, Hmenu menu) {
  // Menu 0 is passed on because it takes the window's current menu off.
  return window == 0 ? 0 : ::SetMenu(Wnd(window), To<HMENU>(menu));
}

Hmenu GetMenu(Hwnd window) { return window == 0 ? 0 : From(::GetMenu(Wnd(window))); }

std::int32_t GetMenuItemCount(Hmenu menu) {
  // Failure is -1, since 0 is the count of an empty menu.
  return menu == 0 ? -1 : ::GetMenuItemCount(To<HMENU>(menu));
}

Hmenu GetSubMenu(Hmenu menu, std::int32_t position) {
  return menu == 0 ? 0 : From(::GetSubMenu(To<HMENU>(menu), position));
}

Uint GetMenuItemID(Hmenu menu, std::int32_t position) {
  return menu == 0 ? 0xFFFFFFFF : ::GetMenuItemID(To<HMENU>(menu), position);
}

std::int32_t GetMenuStringA(Hmenu menu, Uint item, char* buffer, std::int32_t size, Uint flags) {
  if (menu == 0) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
  }
  return ::GetMenuStringA(To<HMENU>(menu), item, buffer, size, flags);
}

Bool TrackPopupMenu(Hmenu menu, Uint flags, std::int32_t x, std::int32_t y, std::int32_t reserved,
                    Hwnd owner, const Rect* rect) {
  native::Observe("TrackPopupMenu", owner, 0, menu);
  if (menu == 0 || owner == 0) return 0;
  RECT native{};
  if (rect != nullptr) native = native::ToRect(*rect);
  return ::TrackPopupMenu(To<HMENU>(menu), flags, x, y, reserved, Wnd(owner),
                          rect != nullptr ? &native : nullptr);
}

}  // namespace win
