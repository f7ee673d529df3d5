/*
 * Keeps one send limit for the whole process but the answered flag per thread, so one thread's
 * send cannot overwrite another's outcome.
 */
#include "platform/bounded_send.h"

namespace win::bounded_send {
namespace {

Dword limitMs = kDefaultLimitMs;
thread_local bool lastSendUnanswered = false;

}  // namespace

void SetLimit(Dword milliseconds) { limitMs = milliseconds; }

Dword Limit() { return limitMs; }

bool LastSendUnanswered() { return lastSendUnanswered; }

void detail::NoteSendAnswered(bool answered) { lastSendUnanswered = !answered; }

}  // namespace win::bounded_send
