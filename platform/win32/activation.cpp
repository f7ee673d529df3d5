// Bringing a window to the foreground, forwarded to user32.
#include "platform/win32/internal/native.h"
#include "platform/win32/internal/observe.h"

namespace win {

Bool SetForegroundWindow(Hwnd window) {
  native::Observe("SetForegroundWindow", window);
  return window == 0 ? 0 : ::SetForegroundWindow(native::Wnd(window));
}

}  // namespace win
