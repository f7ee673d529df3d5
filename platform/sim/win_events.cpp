// The simulated desktop's window events: out-of-context hooks, the events
// the window system raises, and their delivery when the hooking thread
// looks at its queue.
#include <algorithm>

#include "platform/sim/internal/desktop.h"

namespace win::sim {

void SetWinEventsAsWine(bool asWine) { detail::State().winEventsAsWine = asWine; }

void SetOthersRunInsideWindowQueries(bool on) { detail::State().othersRunInsideWindowQueries = on; }

}  // namespace win::sim

namespace win::sim::detail {

void RaiseWinEvent(Dword event, Hwnd hwnd, std::int32_t idObject) {
  auto& desktop = State();
  if (desktop.winEventHooks.empty()) return;
  const Window* window = Find(hwnd);
  const ThreadId raiser = window != nullptr ? window->thread : desktop.current;
  const Dword raiserProcess = sim::ProcessOf(raiser);
  for (const auto& hook : desktop.winEventHooks) {
    if (event < hook.eventMin || event > hook.eventMax) continue;
    if (hook.processId != 0 && hook.processId != raiserProcess) continue;
    if (hook.threadId != 0 && hook.threadId != raiser) continue;
    const bool ownProcess = sim::ProcessOf(hook.thread) == raiserProcess;
    if ((hook.flags & WINEVENT_SKIPOWNPROCESS) != 0 && ownProcess) continue;
    if ((hook.flags & WINEVENT_SKIPOWNTHREAD) != 0 && hook.thread == raiser) continue;
    // Wine 8 tells another process of nothing but a window's creation.
    if (desktop.winEventsAsWine && !ownProcess && event != EVENT_OBJECT_CREATE) continue;
    // The event's time is the tick count's, as the window system gives it.
    desktop.threads[hook.thread].winEvents.push_back(
        PendingWinEvent{hook.handle, event, hwnd, idObject, CHILDID_SELF, raiser,
                        static_cast<Dword>(GetTickCount64())});
  }
}

void OthersRunInsideWindowQuery() {
  auto& desktop = State();
  if (!desktop.othersRunInsideWindowQueries || desktop.current != ApplicationThread()) return;
  sim::GiveOtherThreadsATurn();
  DeliverWinEvents(desktop.current);
}

bool DeliverWinEvents(ThreadId thread) {
  bool ran = false;
  for (;;) {
    auto& desktop = State();
    auto& pending = desktop.threads[thread].winEvents;
    if (pending.empty()) return ran;
    const PendingWinEvent event = pending.front();
    pending.pop_front();
    const auto hook = std::find_if(desktop.winEventHooks.begin(), desktop.winEventHooks.end(),
                                   [&](const WinEventHook& h) { return h.handle == event.hook; });
    if (hook == desktop.winEventHooks.end()) continue;
    const WinEventProc proc = hook->proc;
    ThreadSwitch on(thread);
    proc(event.hook, event.event, event.hwnd, event.idObject, event.idChild, event.eventThread,
         event.timeMs);
    ran = true;
  }
}

}  // namespace win::sim::detail

namespace win {

using namespace sim::detail;

Handle SetWinEventHook(Dword eventMin, Dword eventMax, Handle /*module*/, WinEventProc proc,
                       Dword processId, Dword threadId, Dword flags) {
  // Only out-of-context hooks exist here: nothing can be loaded into
  // another simulated process.
  constexpr Dword kInContext = 0x0004;
  if (proc == nullptr || eventMin > eventMax || (flags & kInContext) != 0) return 0;
  auto& desktop = State();
  const Handle handle = desktop.nextWinEventHook++;
  desktop.winEventHooks.push_back(
      WinEventHook{handle, eventMin, eventMax, proc, processId, threadId, flags, desktop.current});
  return handle;
}

Bool UnhookWinEvent(Handle hook) {
  auto& desktop = State();
  const auto before = desktop.winEventHooks.size();
  std::erase_if(desktop.winEventHooks, [hook](const WinEventHook& h) { return h.handle == hook; });
  if (desktop.winEventHooks.size() == before) return 0;
  for (auto& [id, thread] : desktop.threads) {
    std::erase_if(thread.winEvents, [hook](const PendingWinEvent& e) { return e.hook == hook; });
  }
  return 1;
}

}  // namespace win
