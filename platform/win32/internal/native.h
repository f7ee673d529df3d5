// Shared by the win32 backend's sources only: the real Windows headers and
// the conversions between our handle and record types and the native ones.
//
// Include this after nothing else: once <windows.h> is in, the Windows
// macros (WM_SETTEXT, TRANSPARENT, INFINITE, ...) shadow the names of our
// constants, so the sources below use the native names from here on.
#pragma once

#include "platform/win.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// On 32-bit Windows these two are macros for GetWindowLongA/SetWindowLongA;
// they must not rename our own routines.
#undef GetWindowLongPtrA
#undef SetWindowLongPtrA

#include <bit>
#include <cstdint>

namespace win::native {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t expected");

// Handles carry 32 significant bits and are sign-extended to pointer size,
// as Windows itself does (HWND_TOPMOST is -1, INVALID_HANDLE_VALUE too).
template <class H>
inline H To(std::uint32_t handle) {
  return reinterpret_cast<H>(static_cast<std::intptr_t>(static_cast<std::int32_t>(handle)));
}

inline std::uint32_t From(const void* handle) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

inline HWND Wnd(Hwnd window) { return To<HWND>(window); }

inline RECT ToRect(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

inline Rect FromRect(const RECT& r) {
  return Rect{static_cast<std::int32_t>(r.left), static_cast<std::int32_t>(r.top),
              static_cast<std::int32_t>(r.right), static_cast<std::int32_t>(r.bottom)};
}

// Our procedures are declared with the window system's calling convention
// (WIN_CALLBACK), so a bit-for-bit pointer conversion is all it takes.
inline WNDPROC ToProc(WndProc proc) { return std::bit_cast<WNDPROC>(proc); }
inline WndProc FromProc(WNDPROC proc) { return std::bit_cast<WndProc>(proc); }

}  // namespace win::native
