#include "client/wait.h"

#include "client/outcome.h"

#include "platform/addressed_process.h"
#include "platform/bounded_send.h"
#include "platform/win.h"

namespace tolvenar {
namespace {

std::int32_t waitLimitMs = kDefaultWaitLimitMs;
bool lastWaitTimedOut = false;
bool lastWaitClientGone = false;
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

bool LastWaitClientGone() { return lastWaitClientGone; }

namespace wait {

Operation::Operation() {
  if (operationDepth++ != 0) return;
  lastWaitTimedOut = false;
  lastWaitClientGone = false;
  // Only what this operation clicks is its client.
  win::addressed_process::Forget();
  outcome::detail::Begin();
}

Operation::~Operation() {
  if (--operationDepth == 0) outcome::detail::End();
}

void detail::MarkTimedOut() { lastWaitTimedOut = true; }

std::uint32_t detail::ClickedClient() {
  return operationDepth > 0 ? win::addressed_process::Last() : 0;
}

void detail::MarkClientGone() { lastWaitClientGone = true; }

Deadline::Deadline() : startMs_(win::GetTickCount64()) {}

bool Deadline::Passed() const {
  if (waitLimitMs == 0) return false;
  if (win::GetTickCount64() - startMs_ < static_cast<std::uint64_t>(waitLimitMs)) return false;
  lastWaitTimedOut = true;
  return true;
}

}  // namespace wait
}  // namespace tolvenar
