// What a window of the desktop was made with, as far as making its like
// again needs it. The fault sweep replaces a window of the client with a
// new one of the same description, as a client that rebuilds a window
// would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win.h"

namespace win::sim {

struct WindowDescription {
  std::string className;  // the class it was made of, as registered
  std::string caption;    // as it reads now, in the window's own form
  Dword style = 0;
  Dword exStyle = 0;
  Hwnd parent = 0;
  std::uintptr_t id = 0;
  Rect place;  // in the parent's client coordinates (screen for top level)
};

// Nothing for a window that is gone.
std::optional<WindowDescription> DescriptionOf(Hwnd window);

}  // namespace win::sim
