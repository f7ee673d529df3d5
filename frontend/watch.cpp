// `tolvenar watch [SECONDS]`: the client's windows as they are created,
// destroyed, shown and hidden and as their captions change, one line each
// with the time since the watch began. A window-event hook wakes it where
// the window system reports the change (Windows reports all of these;
// Wine only a creation); a short poll finds the rest.
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/window_model.h"
#include "frontend/command.h"
#include "frontend/handles.h"
#include "frontend/text.h"
#include "frontend/window_reading.h"
#include "platform/ansi.h"
#include "snapshot/snapshot_format.h"

namespace frontend {
namespace {

// How long a change that no event reports may go unseen.
constexpr win::Dword kPollMs = 100;

struct Seen {
  std::string className;
  std::u16string caption;
  // The window's own flag, not whether it can be seen: hiding a window
  // changes that of every window inside it, but happens to one.
  bool visible = false;
};
using Windows = std::map<win::Hwnd, Seen>;

// The client's windows now; as many as a snapshot may hold, so a client
// that makes windows without end cannot keep the watch reading.
void Collect(win::Hwnd window, std::size_t depth, Windows& into) {
  if (window == 0 || depth > snapshot::kMaxDepth || into.size() >= snapshot::kMaxWindows) return;
  const auto style = static_cast<std::uint32_t>(win::GetWindowLongPtrA(window, win::GWL_STYLE));
  into[window] = Seen{window_reading::ClassName(window), tolvenar::GetCaption(window),
                      (style & win::WS_VISIBLE) != 0};
  for (win::Hwnd child = win::FindWindowExA(window, 0, nullptr, nullptr); child != 0;
       child = win::FindWindowExA(window, child, nullptr, nullptr)) {
    Collect(child, depth + 1, into);
  }
}

// The windows of the client the watch follows: the one whose frame was
// found first, as long as that frame is open, so that a second client
// started meanwhile does not pass for the first one's windows going.
// Once it has gone, the next client found is followed.
Windows ClientWindows(win::Hwnd& followed) {
  if (followed == 0 || win::IsWindow(followed) == 0) {
    followed = tolvenar::window_model::Frame();
  }
  Windows windows;
  for (const win::Hwnd top : window_reading::ClientTopLevel(followed)) Collect(top, 1, windows);
  return windows;
}

// The event itself says nothing the next look at the tree does not; that
// it came is what ends the wait before the poll's interval.
void WIN_CALLBACK OnWindowEvent(win::Handle, win::Dword, win::Hwnd, std::int32_t, std::int32_t,
                                win::Dword, win::Dword) {}

class Report {
 public:
  Report(Io& io, bool json, std::uint64_t start) : io_(io), json_(json), start_(start) {}

  void Line(const char* what, win::Hwnd window, const Seen& seen) {
    const std::uint64_t ms = win::GetTickCount64() - start_;
    if (json_) {
      io_.out("{\"ms\": " + std::to_string(ms) + ", \"event\": \"" + what + "\", \"window\": \"" +
              HandleText(window) + "\", \"class\": " + JsonString(ansi::ToUtf16(seen.className)) +
              ", \"caption\": " + JsonString(seen.caption) + "}\n");
      return;
    }
    char time[32];
    std::snprintf(time, sizeof time, "%8.3f s  ", static_cast<double>(ms) / 1000.0);
    io_.out(time + Pad(what) + HandleText(window) + " " + Utf8(ansi::ToUtf16(seen.className)) +
            " " + JsonString(seen.caption) + "\n");
  }

 private:
  static std::string Pad(const std::string& what) {
    return what + std::string(what.size() < 10 ? 10 - what.size() : 1, ' ');
  }
  Io& io_;
  bool json_;
  std::uint64_t start_;
};

void Compare(const Windows& before, const Windows& now, Report& report) {
  for (const auto& [window, seen] : before) {
    if (now.count(window) == 0) report.Line("destroyed", window, seen);
  }
  for (const auto& [window, seen] : now) {
    const auto it = before.find(window);
    if (it == before.end()) {
      report.Line("created", window, seen);
      continue;
    }
    if (it->second.visible != seen.visible) {
      report.Line(seen.visible ? "shown" : "hidden", window, seen);
    }
    if (it->second.caption != seen.caption) report.Line("caption", window, seen);
  }
}

}  // namespace

int Watch(const std::vector<std::u16string>& words, bool json, Io& io) {
  if (words.size() > 2)
    return ReportUsage(io, json, "watch takes at most a number of seconds", "watch");
  std::optional<std::int64_t> seconds;
  if (words.size() == 2) {
    seconds = ParseInteger(Utf8(words[1]), 1, 86'400);
    if (!seconds) {
      return ReportUsage(io, json,
                         "watch: the time must be a whole number of seconds from 1 to 86400, not " +
                             QuotedForMessage(words[1]),
                         "watch");
    }
  }
  const win::Handle hook =
      win::SetWinEventHook(win::EVENT_OBJECT_CREATE, win::EVENT_OBJECT_NAMECHANGE, 0, OnWindowEvent,
                           0, 0, win::WINEVENT_OUTOFCONTEXT | win::WINEVENT_SKIPOWNPROCESS);
  const std::uint64_t start = win::GetTickCount64();
  const std::uint64_t end =
      seconds ? start + static_cast<std::uint64_t>(*seconds) * 1000 : UINT64_MAX;
  Report report(io, json, start);
  win::Hwnd followed = 0;
  Windows before = ClientWindows(followed);
  for (std::uint64_t now = start; now < end; now = win::GetTickCount64()) {
    const std::uint64_t left = end - now;
    win::MsgWaitForMultipleObjects(
        0, nullptr, 0, static_cast<win::Dword>(left < kPollMs ? left : kPollMs), win::QS_ALLINPUT);
    // Looking at the queue is what runs the hook's procedure.
    win::Msg msg;
    while (win::PeekMessageA(&msg, 0, 0, 0, win::PM_REMOVE) != 0) {
      win::TranslateMessage(&msg);
      win::DispatchMessageA(&msg);
    }
    Windows after = ClientWindows(followed);
    Compare(before, after, report);
    before = std::move(after);
  }
  if (hook != 0) win::UnhookWinEvent(hook);
  return kDone;
}

}  // namespace frontend
