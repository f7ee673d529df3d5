#include "client/wait.h"

#include "platform/bounded_send.h"
#include "platform/win.h"

namespace tolvenar {
namespace {

std::int32_t waitLimitMs = kDefaultWaitLimitMs;
bool lastWaitTimedOut = false;
int operationDepth = 0;

}  // namespace

bool SetWaitLimit(std::int32_t milliseconds) {
  if (milliseconds < 0) return false;
  waitLimitMs = milliseconds;
  // A send to the client waits no longer than any other wait for it.
  win::bounded_send::SetLimit(static_cast<win::Dword>(milliseconds));
  return true;
}

std::int32_t GetWaitLimit() { return waitLimitMs; }

bool LastWaitTimedOut() { return lastWaitTimedOut; }

namespace wait {

Operation::Operation() {
  if (operationDepth++ == 0) lastWaitTimedOut = false;
}

Operation::~Operation() { --operationDepth; }

void detail::MarkTimedOut() { lastWaitTimedOut = true; }

Deadline::Deadline() : startMs_(win::GetTickCount64()) {}

bool Deadline::Passed() const {
  if (waitLimitMs == 0) return false;
  if (win::GetTickCount64() - startMs_ < static_cast<std::uint64_t>(waitLimitMs))
    return false;
  lastWaitTimedOut = true;
  return true;
}

}  // namespace wait
}  // namespace tolvenar
