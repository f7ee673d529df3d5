#include "client/window_model.h"

#include <algorithm>

#include "client/client.h"
#include "client/outcome.h"
#include "platform/utf8.h"

namespace tolvenar::window_model {
namespace {

win::Hwnd Next(win::Hwnd parent, win::Hwnd after, const char* className,
               const char* caption) {
  if (parent == 0) return 0;
  return win::FindWindowExA(parent, after, className, caption);
}

}  // namespace

win::Hwnd Frame() {
  const win::Hwnd frame = win::FindWindowA(classes::kFrame, nullptr);
  if (frame == 0) outcome::Mark(Outcome::NoClient);
  return frame;
}

win::Hwnd MdiClient() {
  return Next(Frame(), 0, classes::kMdiClient, nullptr);
}

win::Hwnd ToolbarIcons() {
  const win::Hwnd toolbar = Next(Frame(), 0, classes::kToolbar, nullptr);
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

win::Hwnd FirstChild(win::Hwnd parent, const char* className,
                     const char* caption, const Test& test) {
  for (win::Hwnd child = Next(parent, 0, className, caption); child != 0;
       child = Next(parent, child, className, caption)) {
    if (!test || test(child)) return child;
  }
  return 0;
}

std::vector<win::Hwnd> Children(win::Hwnd parent, const char* className,
                                const char* caption) {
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
  return window != 0 &&
         FirstClientWindow([window](win::Hwnd w) { return w == window; }) != 0;
}

win::Hwnd MessageDialog() {
  return win::FindWindowA(classes::kDialog, captions::kMessageDialog);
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

OpenBefore::OpenBefore(bool topLevel, win::Hwnd parent, const char* className,
                       const char* caption)
    : topLevel_(topLevel),
      parent_(parent),
      className_(className),
      caption_(caption),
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
  for (win::Hwnd window = win::FindWindowExA(0, 0, className_, caption_);
       window != 0;
       window = win::FindWindowExA(0, window, className_, caption_)) {
    windows.push_back(window);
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
