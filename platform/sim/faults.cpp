// Faults of the program on the other side: a process that ends at once
// and a thread that stops answering.
#include <algorithm>

#include "platform/sim/internal/desktop.h"

namespace win::sim::detail {

bool Answers(const Thread& thread) {
  const std::uint64_t now = State().nowMs;
  return !(thread.hungFromMs <= now && now < thread.hungUntilMs);
}

}  // namespace win::sim::detail

namespace win::sim {
namespace {

using namespace detail;

// Takes a window and every window below it off the desktop without
// running a procedure: nothing of an ended process runs any more.
void Vanish(Hwnd hwnd) {
  Window* window = Find(hwnd);
  if (window == nullptr) return;
  const std::vector<Hwnd> children = window->children;
  for (Hwnd child : children) Vanish(child);
  ForgetWindow(hwnd);
}

}  // namespace

void EndProcess(ThreadId thread) {
  auto& desktop = State();
  if (thread == ApplicationThread() || desktop.threads.count(thread) == 0) return;
  std::vector<Hwnd> owned;
  for (const auto& [hwnd, window] : desktop.windows) {
    if (window->thread == thread) owned.push_back(hwnd);
  }
  for (Hwnd hwnd : owned) Vanish(hwnd);
  std::erase_if(desktop.timers, [thread](const Timer& timer) { return timer.thread == thread; });
  std::erase_if(desktop.actions,
                [thread](const Action& action) { return action.thread == thread; });
  desktop.threads.erase(thread);
  ForgetProcessMemory(ProcessOf(thread));
}

void StopAnswering(ThreadId thread, std::uint64_t forMs) {
  auto& desktop = State();
  const auto it = desktop.threads.find(thread);
  if (it == desktop.threads.end() || thread == desktop.current) return;
  it->second.hungFromMs = desktop.nowMs;
  it->second.hungUntilMs = desktop.nowMs + forMs;
}

}  // namespace win::sim
