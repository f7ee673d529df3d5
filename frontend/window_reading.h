// The client's windows as a window inspector sees them: each window's
// properties and contents, read through the seam into a snapshot.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win.h"
#include "snapshot/snapshot_format.h"

namespace frontend::window_reading {

// The window's class name, as GetClassNameA gives it.
std::string ClassName(win::Hwnd window);

// Which locators took which window.
using Marks = std::map<win::Hwnd, std::vector<std::string>>;

// The client's top-level windows: its frame first, then every other shown
// top-level window of the frame's process (the message dialog, modal
// windows), in z-order. Empty without a frame.
std::vector<win::Hwnd> ClientTopLevel();
// The same for the client of this frame; with `hidden`, its hidden
// top-level windows too.
std::vector<win::Hwnd> ClientTopLevel(win::Hwnd frame, bool hidden = false);

// How long the inspector waits for one window to answer a read, at most
// (less when the wait limit is shorter). A window whose thread does not
// answer is marked as such, and nothing more is asked of that thread.
constexpr win::Dword kAnswerLimitMs = 2'000;

// Reads windows and their subtrees for one tree. At most
// snapshot::kMaxWindows windows in all and snapshot::kMaxDepth levels are
// read, so a tree that changes while it is read cannot keep the reader
// going; cut() tells when either stopped it.
class TreeReading {
 public:
  explicit TreeReading(const Marks& marks);
  ~TreeReading();
  TreeReading(const TreeReading&) = delete;
  TreeReading& operator=(const TreeReading&) = delete;

  snapshot::Window Read(win::Hwnd window);
  bool cut() const { return cut_; }
  // How many windows did not answer.
  std::size_t unanswered() const { return unanswered_; }

 private:
  snapshot::Window ReadOne(win::Hwnd window, std::size_t depth);
  // Whether the window's thread answered the read just made; one that
  // did not is asked nothing more.
  bool Answered(snapshot::Window& w);

  const Marks& marks_;
  win::Dword previousLimit_;
  std::size_t count_ = 0;
  std::size_t unanswered_ = 0;
  bool cut_ = false;
  std::vector<std::uint32_t> silentThreads_;
};

// A window's path: what finds it again from the client's top-level
// windows down, one step a level, as
//   AOL Frame25 "America  Online" / MDIClient "" / AOL Child "Lobby" / RICHCNTL "" #2
// Each step is the class (quoted as the caption is when it holds a quote,
// a backslash, a control character, or begins or ends with a space), the
// caption in double quotes with JSON's escapes, and "#N" (from 1, in
// child order) where more than one sibling has that class and caption; a
// step without "#N" takes the first that matches. Classes match
// regardless of case, captions exactly.
std::string PathStep(const std::string& className, const std::u16string& caption,
                     std::size_t instance);
// The path of an open window, read from the window system now; empty when
// it is not one of the client's windows.
std::string PathOf(win::Hwnd window);
// Fills in the paths of the windows under `w` from its children as read,
// `w`'s own path being set.
void SetChildPaths(snapshot::Window& w);
// Gives each of these sibling windows its path under `parent` ("" for
// top-level windows), then their children theirs.
void SetPaths(std::vector<snapshot::Window>& siblings, const std::string& parent);
// Whether the text is meant as a path at all (a handle is not), and
// whether it can be read as one: false with `problem` saying where not.
bool LooksLikePath(const std::string& text);
bool ValidPath(const std::string& text, std::string& problem);
// The window a path names now; 0 with `problem` saying which step matched
// nothing, or what in the path cannot be read.
win::Hwnd FindByPath(const std::string& path, std::string& problem);

// The deepest shown client window under a point of the screen, topmost
// first at every level; 0 when the point is over none of them.
win::Hwnd WindowAt(win::Point at);

}  // namespace frontend::window_reading
