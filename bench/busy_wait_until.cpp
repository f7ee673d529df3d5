// For the benchmarks that show what the waits save: linked in place of
// client/wait_until.cpp, a wait whose passes follow one another at once,
// as a loop that never blocks would (it takes a whole core).
#include "client/wait.h"
#include "platform/forms/forms.h"
#include "platform/win.h"

namespace tolvenar::wait {

bool Until(const std::function<bool()>& pass, Events events) {
  const std::uint64_t start = win::GetTickCount64();
  const std::int32_t limitMs = GetWaitLimit();
  for (;;) {
    if (events == Events::Handle) forms::DoEvents();
    if (pass()) return true;
    if (forms::Ending()) return false;
    if (limitMs != 0 && win::GetTickCount64() - start >= static_cast<std::uint64_t>(limitMs)) {
      detail::MarkTimedOut();
      return false;
    }
  }
}

}  // namespace tolvenar::wait
