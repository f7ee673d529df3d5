// The simulated desktop's "MDIClient", the system class an MDI frame keeps
// its child windows in, with DefFrameProcA and DefMDIChildProcA.
//
// As the window system does: a child made with WM_MDICREATE is activated
// and comes in front of its siblings, WM_MDIACTIVATE brings a child to the
// front, and when the active child is closed (WM_CLOSE or WM_MDIDESTROY)
// the next one in child order after it (starting again from the first)
// that is visible and enabled becomes active. One destroyed with
// DestroyWindow leaves no child active, as under Wine. Children made with
// CreateWindowExA stay where they were made, below the others.
#include <algorithm>
#include <map>

#include "platform/sim/internal/desktop.h"

namespace win::sim::detail {
namespace {

// Each MDI client's active child, 0 for none.
std::map<Hwnd, Hwnd>& ActiveChildren() {
  static std::map<Hwnd, Hwnd> active;
  return active;
}

bool IsMdiClient(Hwnd hwnd) {
  const Window* window = Find(hwnd);
  return window != nullptr && Lower(window->cls->name) == "mdiclient";
}

bool CanBeActivated(const Window* child) {
  return child != nullptr && (child->style & WS_VISIBLE) != 0 && (child->style & WS_DISABLED) == 0;
}

// The child that takes over from `going`: the next one after it that can
// be activated, else the first such before it; 0 when there is none.
Hwnd NextAfter(Hwnd client, Hwnd going) {
  const std::vector<Hwnd>& children = Find(client)->children;
  auto at = std::find(children.begin(), children.end(), going);
  const std::size_t start =
      at == children.end() ? 0 : static_cast<std::size_t>(at - children.begin()) + 1;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Hwnd candidate = children[(start + i) % children.size()];
    if (candidate != going && CanBeActivated(Find(candidate))) return candidate;
  }
  return 0;
}

void BringToFront(Hwnd child) {
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The child becomes the active one: the one before it hears that it is
// deactivated, then the child that it is activated (wParam the one losing,
// lParam the one gaining).
void Activate(Hwnd client, Hwnd child) {
  BringToFront(child);
  Hwnd& active = ActiveChildren()[client];
  const Hwnd previous = active;
  if (previous == child) return;
  active = child;
  const auto activation = static_cast<LParam>(child);
  if (Find(previous) != nullptr) {
    SendMessageA(previous, WM_NCACTIVATE, 0, 0);
    SendMessageA(previous, WM_MDIACTIVATE, previous, activation);
  }
  if (Find(child) != nullptr) {
    SendMessageA(child, WM_NCACTIVATE, 1, 0);
    SendMessageA(child, WM_MDIACTIVATE, previous, activation);
  }
}

bool IsChildOf(Hwnd client, Hwnd child) {
  const Window* window = Find(child);
  return window != nullptr && window->parent == client;
}

Hwnd CreateChild(Hwnd client, const MdiCreateStruct* create) {
  if (create == nullptr || create->className == nullptr) return 0;
  Dword style = create->style | WS_CHILD | WS_CLIPSIBLINGS;
  if ((Find(client)->style & MDIS_ALLCHILDSTYLES) == 0) {
    style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  }
  const Hwnd child =
      CreateWindowExA(WS_EX_MDICHILD, create->className, create->title, style, create->x, create->y,
                      create->cx, create->cy, client, 0, reinterpret_cast<void*>(create->param));
  if (child == 0) return 0;
  const Window* made = Find(child);
  if (made != nullptr && (made->style & WS_VISIBLE) != 0) Activate(client, child);
  return child;
}

// The topmost visible child under a point of the client's client area.
Hwnd ChildAt(Hwnd client, Point at) {
  for (const Hwnd hwnd : Find(client)->children) {
    const Window* child = Find(hwnd);
    if (child == nullptr || (child->style & WS_VISIBLE) == 0) continue;
    const Rect& r = child->rect;
    if (at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom) {
      return hwnd;
    }
  }
  return 0;
}

LResult WIN_CALLBACK MdiClientProc(Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_MDICREATE:
      return static_cast<LResult>(
          CreateChild(hwnd, reinterpret_cast<const MdiCreateStruct*>(lParam)));
    case WM_MDIACTIVATE: {
      const auto child = static_cast<Hwnd>(wParam);
      if (IsChildOf(hwnd, child) && CanBeActivated(Find(child))) Activate(hwnd, child);
      return 0;
    }
    case WM_MDIDESTROY: {
      const auto child = static_cast<Hwnd>(wParam);
      if (!IsChildOf(hwnd, child)) return 0;
      if (ActiveChildren()[hwnd] == child) {
        const Hwnd next = NextAfter(hwnd, child);
        if (next != 0) Activate(hwnd, next);
      }
      DestroyWindow(child);
      return 0;
    }
    case WM_MDIGETACTIVE: {
      const auto it = ActiveChildren().find(hwnd);
      const Hwnd active = it == ActiveChildren().end() ? 0 : it->second;
      if (lParam != 0) *reinterpret_cast<Bool*>(lParam) = 0;  // never maximised
      return static_cast<LResult>(active);
    }
    case WM_DESTROY:
      // Its children go with it: none takes over from another.
      ActiveChildren().erase(hwnd);
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_PARENTNOTIFY:
      // A press of the mouse on a child, or on anything inside one, brings
      // that child forward.
      if ((wParam & 0xFFFF) == WM_LBUTTONDOWN) {
        const Point at{static_cast<std::int16_t>(lParam & 0xFFFF),
                       static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
        const Hwnd child = ChildAt(hwnd, at);
        if (child != 0 && CanBeActivated(Find(child))) Activate(hwnd, child);
      }
      return 0;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void RegisterMdiClientClass() {
  ActiveChildren().clear();
  WndClass wc;
  wc.wndProc = MdiClientProc;
  wc.className = "MDIClient";
  RegisterClassA(&wc);
  State().systemProcs.push_back(MdiClientProc);
}

void MdiChildGoing(Hwnd hwnd) {
  const Window* window = Find(hwnd);
  if (window == nullptr || !IsMdiClient(window->parent)) return;
  const auto it = ActiveChildren().find(window->parent);
  if (it != ActiveChildren().end() && it->second == hwnd) it->second = 0;
}

void ForgetMdiClient(Hwnd hwnd) { ActiveChildren().erase(hwnd); }

}  // namespace win::sim::detail

namespace win {

using namespace sim::detail;

LResult DefFrameProcA(Hwnd frame, Hwnd mdiClient, Uint message, WParam wParam, LParam lParam) {
  SystemCall call;
  if (message == WM_SIZE && Find(mdiClient) != nullptr) {
    // The MDI client fills the frame's client area.
    Rect area;
    GetClientRect(frame, &area);
    MoveWindow(mdiClient, 0, 0, area.right, area.bottom, 1);
    return 0;
  }
  return DefWindowProcA(frame, message, wParam, lParam);
}

LResult DefMDIChildProcA(Hwnd child, Uint message, WParam wParam, LParam lParam) {
  SystemCall call;
  const Window* window = Find(child);
  if (window == nullptr) return 0;
  const Hwnd client = window->parent;
  switch (message) {
    case WM_CLOSE: SendMessageA(client, WM_MDIDESTROY, child, 0); return 0;
    case WM_CHILDACTIVATE: SendMessageA(client, WM_MDIACTIVATE, child, 0); return 0;
    default: return DefWindowProcA(child, message, wParam, lParam);
  }
}

}  // namespace win
