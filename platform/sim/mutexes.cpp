// The simulated desktop's named mutexes. Each simulated thread owns a
// mutex as a thread of its own process would; a wait lets the other
// threads run meanwhile, so one of them can release it, and a mutex whose
// owner's process has ended is handed to the next waiter as abandoned.
#include <string>

#include "platform/sim/internal/desktop.h"
#include "platform/sim/sim.h"
#include "platform/win.h"

namespace win {
namespace {

using sim::detail::State;
using sim::detail::SystemCall;

sim::detail::NamedMutex* Named(Handle handle) {
  auto& desktop = State();
  const auto open = desktop.mutexHandles.find(handle);
  if (open == desktop.mutexHandles.end()) return nullptr;
  return &desktop.mutexes[open->second];
}

}  // namespace

Handle CreateMutexA(const char* name) {
  SystemCall call("CreateMutexA", 0, 0, 0, 0, name != nullptr ? name : "");
  auto& desktop = State();
  // An unnamed mutex is one of its own.
  const std::string key = name != nullptr && *name != '\0'
                              ? std::string("name:") + name
                              : "unnamed:" + std::to_string(desktop.nextMutexHandle);
  const Handle handle = desktop.nextMutexHandle;
  desktop.nextMutexHandle += 4;
  desktop.mutexHandles[handle] = key;
  desktop.mutexes.try_emplace(key);
  return handle;
}

Dword WaitForSingleObject(Handle object, Dword milliseconds) {
  // Recorded as it starts; the other threads run outside the call.
  { SystemCall call("WaitForSingleObject", 0, 0, milliseconds); }
  auto& desktop = State();
  const std::uint64_t deadline = desktop.nowMs + milliseconds;
  for (;;) {
    sim::detail::NamedMutex* mutex = Named(object);
    if (mutex == nullptr) return WAIT_FAILED;
    const sim::ThreadId self = desktop.current;
    if (mutex->owner == 0 || mutex->owner == self) {
      mutex->owner = self;
      ++mutex->count;
      return WAIT_OBJECT_0;
    }
    if (desktop.threads.count(mutex->owner) == 0) {
      mutex->owner = self;
      mutex->count = 1;
      return WAIT_ABANDONED;
    }
    if (desktop.nowMs >= deadline) return WAIT_TIMEOUT;
    Sleep(1);  // the owner may release it meanwhile
  }
}

Bool ReleaseMutex(Handle mutex) {
  SystemCall call("ReleaseMutex");
  sim::detail::NamedMutex* named = Named(mutex);
  if (named == nullptr || named->owner != State().current) return 0;
  if (--named->count == 0) named->owner = 0;
  return 1;
}

}  // namespace win

namespace win::sim::detail {

bool CloseMutexHandle(Handle handle) { return State().mutexHandles.erase(handle) != 0; }

}  // namespace win::sim::detail
