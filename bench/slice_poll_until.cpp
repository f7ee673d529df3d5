// For the benchmarks that compare the waits with how they used to be:
// linked in place of client/wait_until.cpp, a wait that passes, sleeps a
// 10 ms slice when the pass did not move the clock, and passes again.
#include "client/wait.h"
#include "platform/forms/forms.h"
#include "platform/win.h"

namespace tolvenar::wait {

bool Until(const std::function<bool()>& pass, Events events) {
  constexpr std::uint32_t kPollSliceMs = 10;
  const std::uint64_t start = win::GetTickCount64();
  const std::int32_t limitMs = GetWaitLimit();
  for (;;) {
    const std::uint64_t before = win::GetTickCount64();
    if (events == Events::Handle) forms::DoEvents();
    if (pass()) return true;
    if (forms::Ending()) return false;
    const std::uint64_t now = win::GetTickCount64();
    if (limitMs != 0 && now - start >= static_cast<std::uint64_t>(limitMs)) {
      detail::MarkTimedOut();
      return false;
    }
    if (now == before) win::Sleep(kPollSliceMs);
  }
}

}  // namespace tolvenar::wait
