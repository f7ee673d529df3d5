// The simulated desktop: the keyboard focus, the foreground window, mouse
// capture and the cursor.
#include "platform/sim/internal/desktop.h"

#include <algorithm>

namespace win {
namespace {

// As on a desktop that is not the input desktop (a locked workstation).
bool cursorReadFails = false;

}  // namespace

void sim::SetCursorReadFails(bool fails) { cursorReadFails = fails; }

using namespace sim::detail;

Hwnd SetFocus(Hwnd hwnd) {
  SystemCall call("SetFocus", hwnd);
  auto& desktop = State();
  const Hwnd previous = desktop.focus;
  if (hwnd != 0 && Find(hwnd) == nullptr) return 0;
  if (previous == hwnd) return previous;
  desktop.focus = hwnd;
  desktop.caretHides = 0;
  if (previous != 0) SendMessageA(previous, WM_KILLFOCUS, hwnd, 0);
  if (hwnd != 0) SendMessageA(hwnd, WM_SETFOCUS, previous, 0);
  return previous;
}

Hwnd GetFocus() { return State().focus; }

Bool HideCaret(Hwnd hwnd) {
  SystemCall call("HideCaret", hwnd);
  auto& desktop = State();
  if (hwnd == 0 || hwnd != desktop.focus) return 0;
  ++desktop.caretHides;
  return 1;
}

Bool ShowCaret(Hwnd hwnd) {
  SystemCall call("ShowCaret", hwnd);
  auto& desktop = State();
  if (hwnd == 0 || hwnd != desktop.focus || desktop.caretHides == 0) return 0;
  --desktop.caretHides;
  return 1;
}

// One user-interface thread has the focus, the capture and the caret; the
// caret is a line the height of the system font at the window's origin.
Bool GetGUIThreadInfo(Dword /*threadId*/, GuiThreadInfo* info) {
  if (info == nullptr) return 0;
  const auto& desktop = State();
  *info = GuiThreadInfo{};
  info->focus = desktop.focus;
  info->capture = desktop.capture;
  info->caret = desktop.focus;
  if (desktop.focus != 0) {
    info->caretRect = Rect{0, 0, 1, 16};
    if (desktop.caretHides == 0) info->flags |= GUI_CARETBLINKING;
  }
  return 1;
}

// One desktop, one user: the window simply comes forward.
Bool SetForegroundWindow(Hwnd hwnd) {
  SystemCall call("SetForegroundWindow", hwnd);
  Window* window = Find(hwnd);
  if (window == nullptr || window->parent != 0) return 0;
  auto& siblings = State().topLevel;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  siblings.insert(siblings.begin(), hwnd);
  return 1;
}

Bool ReleaseCapture() {
  SystemCall call("ReleaseCapture");
  State().capture = 0;
  return 1;
}

Hwnd SetCapture(Hwnd hwnd) {
  SystemCall call("SetCapture", hwnd);
  const Hwnd previous = State().capture;
  State().capture = Find(hwnd) != nullptr ? hwnd : 0;
  return previous;
}

Hwnd GetCapture() {
  SystemCall call("GetCapture");
  return State().capture;
}

Bool GetCursorPos(Point* point) {
  SystemCall call("GetCursorPos");
  if (point == nullptr || cursorReadFails) return 0;
  *point = State().cursor;
  return 1;
}

Bool SetCursorPos(std::int32_t x, std::int32_t y) {
  SystemCall call("SetCursorPos", 0, 0, static_cast<WParam>(x), static_cast<LParam>(y));
  auto& desktop = State();
  const Point from = desktop.cursor;
  desktop.cursor = Point{std::clamp(x, 0, std::max(0, desktop.screenWidth - 1)),
                         std::clamp(y, 0, std::max(0, desktop.screenHeight - 1))};
  // A running move loop drags its window along with the mouse.
  if (const Window* moving = Find(desktop.moving)) {
    SetWindowPos(desktop.moving, 0, moving->rect.left + desktop.cursor.x - from.x,
                 moving->rect.top + desktop.cursor.y - from.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return 1;
}

}  // namespace win
