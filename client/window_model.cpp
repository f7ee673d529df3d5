#include "client/window_model.h"

#include <algorithm>

#include "client/client.h"
#include "client/outcome.h"
#include "platform/addressed_process.h"
#include "platform/ansi.h"
#include "platform/utf8.h"

namespace tolvenar::window_model {
namespace {

// Look-alike frames looked past before the search gives up.
constexpr int kMostFrames = 64;

win::Hwnd Next(win::Hwnd parent, win::Hwnd after, const char* className, const char* caption) {
  if (parent == 0) return 0;
  return win::FindWindowExA(parent, after, className, caption);
}

struct FrameWindows {
  win::Hwnd frame = 0;
  win::Hwnd mdiClient = 0;
};

// Another program's window may have the frame's class and caption, and
// stand in front of the client's: the client's frame is the one that has
// the MDI client. Without any that has one there is no client frame; the
// look-alikes looked at then are not the program the call works with.
FrameWindows FindFrame() {
  win::Dword addressed = win::addressed_process::Last();
  int looked = 0;
  for (win::Hwnd frame = win::FindWindowA(classes::kFrame, nullptr);
       frame != 0 && looked <= kMostFrames;
       frame = win::FindWindowExA(0, frame, classes::kFrame, nullptr), ++looked) {
    const win::Hwnd mdi = Next(frame, 0, classes::kMdiClient, nullptr);
    if (mdi != 0) return {frame, mdi};
    // A frame found whose program has ended since: the client, gone with
    // its MDI client while the search looked.
    if (win::addressed_process::Ended(win::addressed_process::Last()))
      addressed = win::addressed_process::Last();
  }
  win::addressed_process::Restore(addressed);
  outcome::Mark(Outcome::NoClient);
  return {};
}

// A search of the top-level windows notes each it finds as the program
// the library works with; another program's windows passed over must not
// become that program, which the waits watch for having ended.
class AddressedKept {
 public:
  AddressedKept() : saved_(win::addressed_process::Last()) {}
  ~AddressedKept() { win::addressed_process::Restore(saved_); }
  AddressedKept(const AddressedKept&) = delete;
  AddressedKept& operator=(const AddressedKept&) = delete;

 private:
  const win::Dword saved_;
};

win::Dword ProcessOf(win::Hwnd window) {
  win::Dword process = 0;
  if (window != 0) win::GetWindowThreadProcessId(window, &process);
  return process;
}

}  // namespace

win::Hwnd Frame() { return FindFrame().frame; }

win::Hwnd FrameToRead() {
  const win::Hwnd frame = Frame();
  return frame != 0 ? frame : win::FindWindowA(classes::kFrame, nullptr);
}

win::Hwnd MdiClient() { return FindFrame().mdiClient; }

win::Dword ClientProcess() { return ProcessOf(Frame()); }

bool OfClientProcess(win::Hwnd window, win::Dword clientProcess) {
  return window != 0 && clientProcess != 0 && ProcessOf(window) == clientProcess;
}

bool OfClientProcess(win::Hwnd window) {
  return window != 0 && OfClientProcess(window, ClientProcess());
}

win::Hwnd ToolbarIcons() {
  // The client's frame's toolbar: a look-alike frame in front, with a
  // toolbar of its own or none, is another program's.
  const win::Hwnd toolbar = Next(FindFrame().frame, 0, classes::kToolbar, nullptr);
  return Next(toolbar, 0, classes::kToolbarIcons, nullptr);
}

win::Hwnd ToolbarIcon(int n) {
  const win::Hwnd icons = ToolbarIcons();
  win::Hwnd icon = 0;
  for (int i = 0; i < n; ++i) {
    icon = Next(icons, icon, classes::kIcon, nullptr);
    // A search "after 0" would start again from the first icon.
    if (icon == 0) return 0;
  }
  return icon;
}

win::Hwnd FirstChild(win::Hwnd parent, const char* className, const char* caption,
                     const Test& test) {
  for (win::Hwnd child = Next(parent, 0, className, caption); child != 0;
       child = Next(parent, child, className, caption)) {
    if (!test || test(child)) return child;
  }
  return 0;
}

std::vector<win::Hwnd> Children(win::Hwnd parent, const char* className, const char* caption) {
  std::vector<win::Hwnd> children;
  for (win::Hwnd child = Next(parent, 0, className, caption); child != 0;
       child = Next(parent, child, className, caption)) {
    children.push_back(child);
  }
  return children;
}

win::Hwnd FirstClientWindow(const Test& test) {
  return FirstChild(MdiClient(), classes::kChild, nullptr, test);
}

win::Hwnd ClientWindowCaptioned(const char* caption) {
  return FirstChild(MdiClient(), classes::kChild, caption);
}

bool IsClientWindow(win::Hwnd window) {
  return window != 0 && FirstClientWindow([window](win::Hwnd w) { return w == window; }) != 0;
}

bool IsImWindow(win::Hwnd window) {
  const std::u16string caption = GetCaption(window);
  if (caption == ansi::ToUtf16(captions::kSendIm)) return true;
  const std::size_t at = caption.find(captions::kImPhrase);
  return at != std::u16string::npos && at <= 2;
}

win::Hwnd MessageDialog() {
  const win::Dword addressed = win::addressed_process::Last();
  win::Hwnd dialog = win::FindWindowA(classes::kDialog, captions::kMessageDialog);
  if (dialog == 0) return 0;
  // Not known to be the client's yet.
  win::addressed_process::Restore(addressed);
  // Another program's dialog may carry the same caption: it is never the
  // client's to answer.
  const win::Dword client = ClientProcess();
  const AddressedKept keptWhileSearching;
  while (dialog != 0 && !OfClientProcess(dialog, client)) {
    dialog = win::FindWindowExA(0, dialog, classes::kDialog, captions::kMessageDialog);
  }
  return dialog;
}

win::Hwnd DialogButton(win::Hwnd dialog, const char* caption) {
  return Next(dialog, 0, classes::kButton, caption);
}

win::Hwnd ToActOn(win::Hwnd found) {
  if (found == 0) outcome::Mark(Outcome::NotFound);
  return found;
}

std::u16string NoticeText(win::Hwnd notice) {
  // Read by caption: no message goes to the client for it.
  std::u16string text;
  for (const char* className : {classes::kSystemStatic, classes::kView}) {
    for (const win::Hwnd part : Children(notice, className)) {
      const std::u16string line = GetCaption(part);
      if (line.empty()) continue;
      if (!text.empty()) text += u' ';
      text += line;
    }
  }
  return text;
}

win::Hwnd NoticeAbout(const std::vector<win::Hwnd>& notices,
                      const std::function<bool(const std::u16string&)>& namesTheMember) {
  for (const win::Hwnd notice : notices) {
    if (namesTheMember(NoticeText(notice))) return notice;
  }
  return notices.empty() ? 0 : notices.front();
}

void MarkClientSaidNo(win::Hwnd notice) {
  outcome::Mark(Outcome::ClientSaidNo, utf8::FromUtf16(NoticeText(notice)));
}

OpenBefore::OpenBefore(bool topLevel, win::Hwnd parent, const char* className, const char* caption)
    : topLevel_(topLevel),
      parent_(parent),
      className_(className),
      caption_(caption),
      clientProcess_(topLevel ? ClientProcess() : 0),
      open_(Current()) {}

OpenBefore OpenBefore::ClientWindows(const char* caption) {
  return OpenBefore(false, MdiClient(), classes::kChild, caption);
}

OpenBefore OpenBefore::TopLevel(const char* className, const char* caption) {
  return OpenBefore(true, 0, className, caption);
}

std::vector<win::Hwnd> OpenBefore::Current() const {
  if (!topLevel_) return Children(parent_, className_, caption_);
  std::vector<win::Hwnd> windows;
  const AddressedKept keptWhileSearching;
  for (win::Hwnd window = win::FindWindowExA(0, 0, className_, caption_); window != 0;
       window = win::FindWindowExA(0, window, className_, caption_)) {
    // Top-level windows of other programs are never the client's.
    if (OfClientProcess(window, clientProcess_)) windows.push_back(window);
  }
  return windows;
}

bool OpenBefore::WasOpen(win::Hwnd window) const {
  return std::find(open_.begin(), open_.end(), window) != open_.end();
}

win::Hwnd OpenBefore::FirstNew(const Test& test) const {
  for (const win::Hwnd window : Current()) {
    if (!WasOpen(window) && (!test || test(window))) return window;
  }
  return 0;
}

std::vector<win::Hwnd> OpenBefore::AllNew() const {
  std::vector<win::Hwnd> fresh;
  for (const win::Hwnd window : Current()) {
    if (!WasOpen(window)) fresh.push_back(window);
  }
  return fresh;
}

}  // namespace tolvenar::window_model
