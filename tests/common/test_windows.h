// Small helpers for tests that make windows of their own, on either
// backend.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win.h"

namespace win32_test {

inline win::LResult WIN_CALLBACK PlainProc(win::Hwnd window, win::Uint message, win::WParam wParam,
                                           win::LParam lParam) {
  return win::DefWindowProcA(window, message, wParam, lParam);
}

// Registers a class of this program once; later calls find it registered.
inline void RegisterClassOnce(const char* name, win::WndProc proc = PlainProc) {
  win::WndClass existing;
  if (win::GetClassInfoA(name, &existing) && existing.wndProc == proc) return;
  win::WndClass wc;
  wc.wndProc = proc;
  wc.className = name;
  ASSERT_NE(win::RegisterClassA(&wc), 0) << name;
}

// A hidden top-level window that takes its children with it when the test
// ends.
class TopLevel {
 public:
  TopLevel(const char* className, const char* caption) {
    hwnd_ = win::CreateWindowExA(0, className, caption, win::WS_OVERLAPPED, 0, 0, 300, 200, 0, 0,
                                 nullptr);
  }
  ~TopLevel() {
    if (hwnd_ != 0) win::DestroyWindow(hwnd_);
  }
  TopLevel(const TopLevel&) = delete;
  TopLevel& operator=(const TopLevel&) = delete;
  win::Hwnd get() const { return hwnd_; }

 private:
  win::Hwnd hwnd_ = 0;
};

inline win::Hwnd CreateChild(win::Hwnd parent, const char* className, const char* caption,
                             win::Dword style = 0) {
  return win::CreateWindowExA(0, className, caption, win::WS_CHILD | style, 0, 0, 100, 20, parent,
                              0, nullptr);
}

// The children of a class (any class for nullptr) as FindWindowExA walks
// them, each search starting after the child the previous one gave.
inline std::vector<win::Hwnd> Walk(win::Hwnd parent, const char* className,
                                   const char* caption = nullptr) {
  std::vector<win::Hwnd> found;
  win::Hwnd child = win::FindWindowExA(parent, 0, className, caption);
  while (child != 0 && found.size() < 100) {
    found.push_back(child);
    child = win::FindWindowExA(parent, child, className, caption);
  }
  return found;
}

inline std::string Caption(win::Hwnd window) {
  char buffer[256] = {};
  const int length = win::GetWindowTextA(window, buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace win32_test
