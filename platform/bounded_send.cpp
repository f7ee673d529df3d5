#include "platform/bounded_send.h"

namespace win::bounded_send {
namespace {

Dword limitMs = kDefaultLimitMs;
thread_local bool lastSendUnanswered = false;
thread_local Deliveries deliveries;

}  // namespace

void SetLimit(Dword milliseconds) { limitMs = milliseconds; }

Dword Limit() { return limitMs; }

bool LastSendUnanswered() { return lastSendUnanswered; }

void detail::NoteSendAnswered(bool answered) { lastSendUnanswered = !answered; }

Deliveries DeliveriesSinceReset() { return deliveries; }

void ResetDeliveries() { deliveries = {}; }

void detail::NoteNoWindow() { ++deliveries.noWindow; }

void detail::NoteNoAnswer() { ++deliveries.noAnswer; }

}  // namespace win::bounded_send
