// The client's windows as a window inspector sees them: each window's
// properties and contents, read through the seam into a snapshot.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frontend/snapshot_format.h"
#include "platform/win.h"

namespace frontend::window_reading {

// Which locators took which window.
using Marks = std::map<win::Hwnd, std::vector<std::string>>;

// The client's top-level windows: its frame first, then every other shown
// top-level window of the frame's process (the message dialog, modal
// windows), in z-order. Empty without a frame.
std::vector<win::Hwnd> ClientTopLevel();

// Reads a window and its subtree. At most snapshot::kMaxWindows windows
// and snapshot::kMaxDepth levels are read, so a tree that changes while it
// is read cannot keep the reader going; `cut` is set when either stopped it.
snapshot::Window Read(win::Hwnd window, const Marks& marks, bool& cut);

// The deepest shown client window under a point of the screen, topmost
// first at every level; 0 when the point is over none of them.
win::Hwnd WindowAt(win::Point at);

}  // namespace frontend::window_reading
