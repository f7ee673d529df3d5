// The loop of wait::Until: passes when something happened, blocking in
// between on the application's queue and a window-event hook.
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "client/outcome.h"
#include "client/wait.h"
#include "platform/addressed_process.h"
#include "platform/forms/forms.h"
#include "platform/win.h"

namespace tolvenar::wait {
namespace {

// Window events heard so far; only ever grows, so a nested wait and its
// outer one each compare against their own count.
std::uint64_t newsHeard = 0;

// How long the news must pause before an early look: the client makes a
// window's children one after another, well within this.
constexpr std::uint64_t kLullMs = 2;

// Windows of other processes reported made but not yet seen shown. Wine
// reports no show (a popup menu is made hidden and shown a few
// milliseconds later), so a wait looks at these every millisecond for a
// short while after they are made and passes again the moment one shows.
struct NewWindow {
  win::Hwnd window;
  std::uint64_t heardAtMs;
};
constexpr std::size_t kMostWatched = 32;
std::vector<NewWindow> unshown;
// What the hook heard made since the waits last looked. The hook only ever
// adds here, never to `unshown`: Wine runs it inside calls such as
// IsWindow, so it can run while a wait walks `unshown`, and an addition
// there could move the list from under the walk.
std::vector<NewWindow> heardMade;

void WIN_CALLBACK HearNews(win::Handle /*hook*/, win::Dword event, win::Hwnd window,
                           std::int32_t idObject, std::int32_t /*idChild*/, win::Dword /*thread*/,
                           win::Dword /*timeMs*/) {
  ++newsHeard;
  if (event == win::EVENT_OBJECT_CREATE && idObject == win::OBJID_WINDOW && window != 0) {
    if (heardMade.size() == kMostWatched) heardMade.erase(heardMade.begin());
    heardMade.push_back({window, win::GetTickCount64()});
  }
}

// The windows heard made join those watched, the latest kMostWatched kept.
// Nothing here can run the hook.
void WatchHeardWindows() {
  unshown.insert(unshown.end(), heardMade.begin(), heardMade.end());
  heardMade.clear();
  if (unshown.size() > kMostWatched) {
    unshown.erase(unshown.begin(), unshown.end() - static_cast<std::ptrdiff_t>(kMostWatched));
  }
}

// The hooks, held by the outermost wait only: between waits nobody listens,
// so an idle application is not woken by every window the desktop makes.
// The events are taken in three ranges, leaving out those that come all
// the time (locations, the caret and cursor, focus, selection).
class NewsHooks {
 public:
  NewsHooks() {
    if (depth_++ != 0) return;
    constexpr std::array<std::array<win::Dword, 2>, 3> kRanges{{
        {win::EVENT_OBJECT_CREATE, win::EVENT_OBJECT_HIDE},
        {win::EVENT_OBJECT_STATECHANGE, win::EVENT_OBJECT_STATECHANGE},
        {win::EVENT_OBJECT_NAMECHANGE, win::EVENT_OBJECT_VALUECHANGE},
    }};
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
      hooks_[i] = win::SetWinEventHook(kRanges[i][0], kRanges[i][1], 0, HearNews, 0, 0,
                                       win::WINEVENT_OUTOFCONTEXT | win::WINEVENT_SKIPOWNPROCESS);
    }
  }
  ~NewsHooks() {
    if (--depth_ != 0) return;
    for (win::Handle& hook : hooks_) {
      if (hook != 0) win::UnhookWinEvent(hook);
      hook = 0;
    }
  }
  NewsHooks(const NewsHooks&) = delete;
  NewsHooks& operator=(const NewsHooks&) = delete;

 private:
  static inline int depth_ = 0;
  static inline std::array<win::Handle, 3> hooks_{};
};

// Runs the hook for the events that have come in, and nothing else: no
// posted message is taken or dispatched.
void HearPendingNews() {
  win::Msg msg;
  win::PeekMessageA(&msg, 0, 0, 0, win::PM_NOREMOVE | win::PM_QS_SENDMESSAGE);
}

bool ApplicationInputPending() {
  win::Msg msg;
  return win::PeekMessageA(&msg, 0, 0, 0, win::PM_NOREMOVE) != 0;
}

// Blocks until `until` (a GetTickCount64 time), returning sooner for news
// when wakeOnNews and for the application's input when wakeOnInput; true
// when something woke it.
bool BlockUntil(std::uint64_t until, bool wakeOnNews, bool wakeOnInput) {
  const std::uint64_t heardBefore = newsHeard;
  const win::Dword mask =
      (wakeOnNews ? win::QS_SENDMESSAGE : 0) | (wakeOnInput ? win::QS_ALLINPUT : 0);
  for (;;) {
    if (wakeOnInput && ApplicationInputPending()) return true;
    const std::uint64_t now = win::GetTickCount64();
    if (now >= until) return false;
    const auto left = static_cast<win::Dword>(std::min<std::uint64_t>(until - now, 0x7FFFFFFF));
    if (mask == 0) {
      win::Sleep(left);
      return false;
    }
    win::MsgWaitForMultipleObjects(0, nullptr, 0, left, mask);
    HearPendingNews();
    if (wakeOnNews && newsHeard != heardBefore) return true;
  }
}

// Forgets the new windows that are shown (the last pass saw them so),
// gone, or too old to be watched.
void ForgetSettledWindows(std::uint64_t now) {
  WatchHeardWindows();
  std::erase_if(unshown, [now](const NewWindow& made) {
    return now - made.heardAtMs >= kShowWatchMs || !win::IsWindow(made.window) ||
           win::IsWindowVisible(made.window);
  });
}

bool AnyNewWindowShown() {
  WatchHeardWindows();
  return std::any_of(unshown.begin(), unshown.end(),
                     [](const NewWindow& made) { return win::IsWindowVisible(made.window) != 0; });
}

// While a window made lately is still hidden, looks at it every
// millisecond until `until`; true as soon as one shows. Returns false at
// once when there is none to watch, and when other news comes in (the
// caller's pacing then takes over).
bool WatchForShow(std::uint64_t until) {
  const std::uint64_t heardBefore = newsHeard;
  for (;;) {
    const std::uint64_t now = win::GetTickCount64();
    WatchHeardWindows();
    std::erase_if(unshown, [now](const NewWindow& made) {
      return now - made.heardAtMs >= kShowWatchMs || !win::IsWindow(made.window);
    });
    if (unshown.empty() || now >= until) return false;
    if (AnyNewWindowShown()) return true;
    win::MsgWaitForMultipleObjects(0, nullptr, 0, 1, win::QS_SENDMESSAGE);
    HearPendingNews();
    if (newsHeard != heardBefore) return AnyNewWindowShown();
  }
}

// Returns once no news has come for kLullMs, or at `until`.
void WaitForLull(std::uint64_t until) {
  for (;;) {
    const std::uint64_t now = win::GetTickCount64();
    if (now >= until) return;
    const std::uint64_t heard = newsHeard;
    if (!BlockUntil(std::min(until, now + kLullMs), true, false) && newsHeard == heard) return;
  }
}

}  // namespace

bool Until(const std::function<bool()>& pass, Events events) {
  NewsHooks hooks;
  // The client clicked before the wait: once its process has ended,
  // nothing the click should bring can come.
  const std::uint32_t clicked = detail::ClickedClient();
  const std::uint64_t start = win::GetTickCount64();
  const std::int32_t limitMs = GetWaitLimit();
  // Just after the wait starts or something happens, changes that no
  // event reports (a window closing, under Wine) tend to follow soon: the
  // quiet interval starts at a slice and doubles to the fallback.
  std::uint64_t quietMs = kSliceMs;
  std::uint64_t lastNewsAt = start;
  bool quickLook = false;  // the last look came early, on a pause in news
  for (;;) {
    const std::uint64_t passStart = win::GetTickCount64();
    HearPendingNews();
    // What the pass sees shown, it has looked at.
    ForgetSettledWindows(passStart);
    const std::uint64_t heardBeforePass = newsHeard;
    bool handledEvents = false;
    {
      forms::WaiterPass steps;
      // A pass looks for what has not come yet: its messages to a window
      // that is not (or no longer) there are part of the looking. What the
      // wait comes to says whether it came.
      const outcome::NoWindowExpected looking;
      if (events == Events::Handle) forms::DoEvents();
      if (pass()) return true;
      handledEvents = steps.HandledEvents();
    }
    if (forms::Ending()) return false;
    if (clicked != 0 && win::addressed_process::Ended(clicked)) {
      detail::MarkClientGone();
      return false;
    }
    const std::uint64_t now = win::GetTickCount64();
    std::uint64_t until = now + quietMs;
    if (limitMs != 0) {
      const std::uint64_t end = start + static_cast<std::uint64_t>(limitMs);
      if (now >= end) {
        detail::MarkTimedOut();
        return false;
      }
      until = std::min(until, end);
    }
    // A pass that waited itself (a pause among its steps) keeps its own
    // pace: the next one follows at once, as it always has.
    if (now - passStart >= kSliceMs) continue;
    // A new window that showed during the pass, or shows soon: pass again
    // at once (each is watched until it shows, so this cannot go round).
    if (WatchForShow(until)) {
      quietMs = kSliceMs;
      lastNewsAt = win::GetTickCount64();
      continue;
    }
    HearPendingNews();
    if (newsHeard != heardBeforePass) {
      // Something changed while the pass ran: the client is most often
      // still making the window's children. Once a burst, look again as
      // soon as the news pauses for a moment; after that, a slice after
      // the pass began, whatever else comes in meanwhile, so a client
      // that answers every pass cannot drive the passes round.
      if (!quickLook) {
        quickLook = true;
        WaitForLull(std::min(until, passStart + kSliceMs));
      } else {
        BlockUntil(std::min(until, passStart + kSliceMs), false, handledEvents);
      }
      quietMs = kSliceMs;
      lastNewsAt = win::GetTickCount64();
      continue;
    }
    quickLook = false;
    if (BlockUntil(until, true, handledEvents)) {
      quietMs = kSliceMs;
      lastNewsAt = win::GetTickCount64();
    } else {
      const bool longQuiet = win::GetTickCount64() - lastNewsAt >= kLongQuietMs;
      quietMs = std::min<std::uint64_t>(quietMs * 2, longQuiet ? kLongFallbackMs : kFallbackMs);
    }
  }
}

}  // namespace tolvenar::wait
