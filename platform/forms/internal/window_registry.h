// What the forms runtime's own windows share: the object behind each
// window, found by its handle when the window system calls the class's
// window procedure. Not for the runtime's users.
#pragma once

#include <map>

#include "platform/win.h"

namespace forms::runtime {

// The objects of one kind (Form, Label) whose windows are live, by handle.
// An object is added once its window is made and taken out before it or
// its window goes; a message to a window with no object (those the window
// system sends while the window is being made) gets the default handling.
template <typename Object>
class WindowRegistry {
 public:
  static std::map<win::Hwnd, Object*>& Objects() {
    static std::map<win::Hwnd, Object*> objects;
    return objects;
  }

  // The window procedure of the objects' class: the message goes to the
  // window's object.
  static win::LResult WIN_CALLBACK Procedure(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                             win::LParam lParam) {
    const auto it = Objects().find(hwnd);
    if (it != Objects().end()) return it->second->Handle(message, wParam, lParam);
    return win::DefWindowProcA(hwnd, message, wParam, lParam);
  }
};

}  // namespace forms::runtime
