// The simulated desktop: whether windows show, where they are, and the
// screen.
#include "platform/sim/internal/desktop.h"

#include <algorithm>

namespace win {

using namespace sim::detail;

Bool IsWindowVisible(Hwnd hwnd) {
  // Comes before the lookup: other simulated threads' code may run here and hide or destroy the
  // window, and the answer must reflect that.
  OthersRunInsideWindowQuery();
  // Visible only when it and every ancestor carry WS_VISIBLE.
  const Window* window = Find(hwnd);
  if (window == nullptr) return 0;
  // The walk climbs through parent and not owner, so a hidden owner does not make the windows it
  // owns count as hidden.
  for (; window != nullptr; window = Find(window->parent)) {
    if ((window->style & WS_VISIBLE) == 0) return 0;
  }
  return 1;
}

Bool ShowWindow(Hwnd hwnd, std::int32_t command) {
  SystemCall call("ShowWindow", hwnd, 0, static_cast<WParam>(command));
  Window* window = Find(hwnd);
  if (window == nullptr) return 0;
  // Taken before the style changes, since it is both the result and the test for whether anything
  // changed.
  const Bool wasVisible = (window->style & WS_VISIBLE) != 0 ? 1 : 0;
  const bool show = command != SW_HIDE;
  if (show) {
    window->style |= WS_VISIBLE;
  } else {
    window->style &= ~WS_VISIBLE;
  }
  // Showing a shown window, or hiding a hidden one, sends nothing. The style bit is already set or
  // cleared here, so a window procedure that asks IsWindowVisible sees the new state.
  if ((wasVisible != 0) != show) {
    SendMessageA(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
    RaiseWinEvent(show ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, hwnd);
  }
  return wasVisible;
}

Bool SetWindowPos(Hwnd hwnd, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
                  std::int32_t cy, Uint flags) {
  SystemCall call("SetWindowPos", hwnd, 0, insertAfter, static_cast<LParam>(flags),
                  record::PlaceText(x, y, cx, cy));
  Window* window = Find(hwnd);
  if (window == nullptr) return 0;
  if ((flags & SWP_NOMOVE) == 0) {
    // The size is read before the rectangle is replaced, so a move alone keeps it: {10, 10, 110,
    // 60} moved to 20, 30 becomes {20, 30, 120, 80}.
    const std::int32_t width = window->rect.right - window->rect.left;
    const std::int32_t height = window->rect.bottom - window->rect.top;
    window->rect = Rect{x, y, x + width, y + height};
  }
  // Has to follow the move, because right and bottom are measured from the new left and top.
  if ((flags & SWP_NOSIZE) == 0) {
    window->rect.right = window->rect.left + cx;
    window->rect.bottom = window->rect.top + cy;
  }
  if ((flags & SWP_NOZORDER) == 0) {
    if (insertAfter == HWND_TOPMOST) {
      window->topMost = true;
      window->exStyle |= WS_EX_TOPMOST;
    } else if (insertAfter == HWND_NOTOPMOST) {
      window->topMost = false;
      window->exStyle &= ~WS_EX_TOPMOST;
    }
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_TOP || insertAfter == HWND_NOTOPMOST) {
      auto& siblings = Siblings(window->parent);
      // Erasing first keeps each handle in the list once; the front of the list is the top of the
      // z-order.
      siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
      siblings.insert(siblings.begin(), hwnd);
    }
  }
  // Sent whatever the flags were, with no WINDOWPOS in lParam. The window pointer is not used
  // afterwards, because the procedure may destroy the window.
  SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, 0);
  return 1;
}

Bool MoveWindow(Hwnd hwnd, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                Bool /*repaint*/) {
  SystemCall call("MoveWindow", hwnd, 0, 0, 0, record::PlaceText(x, y, cx, cy));
  // SWP_NOZORDER matters here: without it the 0 passed as insertAfter would be taken as HWND_TOP
  // and raise the window.
  return SetWindowPos(hwnd, 0, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

Bool GetWindowRect(Hwnd hwnd, Rect* rect) {
  const Window* window = Find(hwnd);
  if (window == nullptr || rect == nullptr) return 0;
  // The stored rectangle is relative to the parent, so the parent's origin is added: a child at
  // left 10 under an origin of 100 reports 110.
  const Point origin = ScreenOrigin(Find(window->parent));
  *rect = window->rect;
  rect->left += origin.x;
  rect->right += origin.x;
  rect->top += origin.y;
  rect->bottom += origin.y;
  return 1;
}

namespace {
// The simulated desktop's frame: a 3-pixel border, a 20-pixel caption.
constexpr std::int32_t kFrame = 3;
constexpr std::int32_t kCaption = 20;

Rect NonClient(Dword style) {
  Rect margins;
  if ((style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER)) != 0) {
    margins = Rect{kFrame, kFrame, kFrame, kFrame};
  }
  // WS_CAPTION is made of two bits, one of them WS_BORDER, so all of it is compared. A plain
  // border gets 3 on each side, a caption 23 at the top.
  if ((style & WS_CAPTION) == WS_CAPTION) margins.top += kCaption;
  return margins;
}
}  // namespace

Bool GetClientRect(Hwnd hwnd, Rect* rect) {
  const Window* window = Find(hwnd);
  if (window == nullptr || rect == nullptr) return 0;
  // Children have no margins. A captioned top-level window of 200 by 100 has a client area of 194
  // by 74, and one smaller than its frame gets 0, not a negative size.
  const Rect margins = (window->style & WS_CHILD) != 0 ? Rect{} : NonClient(window->style);
  const std::int32_t width = window->rect.right - window->rect.left;
  const std::int32_t height = window->rect.bottom - window->rect.top;
  *rect = Rect{0, 0, std::max(0, width - margins.left - margins.right),
               std::max(0, height - margins.top - margins.bottom)};
  return 1;
}

Bool AdjustWindowRectEx(Rect* rect, Dword style, Bool /*menu*/, Dword /*exStyle*/) {
  if (rect == nullptr) return 0;
  // Uses the same margins as GetClientRect, so for a style without WS_CHILD a client area of 194
  // by 74 grows back to 200 by 100.
  const Rect margins = NonClient(style);
  rect->left -= margins.left;
  rect->top -= margins.top;
  rect->right += margins.right;
  rect->bottom += margins.bottom;
  return 1;
}

std::int32_t GetSystemMetrics(std::int32_t index) {
  if (index == SM_CXSCREEN) return State().screenWidth;
  if (index == SM_CYSCREEN) return State().screenHeight;
  return 0;
}

// Children are placed from their parent's origin here (the simulated
// desktop keeps no non-client area for them), so the client area's origin
// is the window's own.
Bool ClientToScreen(Hwnd hwnd, Point* point) {
  const Window* window = Find(hwnd);
  if (window == nullptr || point == nullptr) return 0;
  // The window's own origin, where GetWindowRect takes the parent's.
  const Point origin = ScreenOrigin(window);
  point->x += origin.x;
  point->y += origin.y;
  return 1;
}

}  // namespace win
