// How long a SendMessageA to a window of another process may wait for that
// process to answer. A program that stops pumping its messages would hold
// a plain send, and the caller with it, for ever; both backends bound
// such a send instead: past the limit, or at once when the receiver is
// already known not to be answering, it gives up and returns 0, as the
// window system's own bounded send does. A receiver that answers sees the
// same message and gives the same result as with a plain send. Sends
// within one process are never bounded: they cannot wait on another
// program. The library keeps the limit equal to its wait limit.
#pragma once

#include "platform/win.h"

namespace win::bounded_send {

// The default matches the library's default wait limit.
constexpr Dword kDefaultLimitMs = 60'000;

// 0: a send waits for ever, as a plain one does.
void SetLimit(Dword milliseconds);
Dword Limit();

// Whether the last SendMessageA of this thread got no answer: its window
// had gone, or its program did not answer within the limit. Such a send
// returns 0, which a window that answers may also return; this tells the
// two apart. A send made while another was being answered (the receiver
// sending back) does not count: the outer one sets it when it returns.
bool LastSendUnanswered();

// What became of the messages this thread's own code sent and posted since
// the last ResetDeliveries(): how many went to window 0 or to a window
// that had gone, and how many sends to a live window of another program
// got no answer within the limit. The library tells from these what an
// operation came to without each operation counting for itself.
struct Deliveries {
  unsigned noWindow = 0;
  unsigned noAnswer = 0;
};
Deliveries DeliveriesSinceReset();
void ResetDeliveries();

namespace detail {
// For the backends, as a send returns.
void NoteSendAnswered(bool answered);
// For the backends, as the application's own send or post returns: it had
// no window to go to, or a live receiver did not answer in time.
void NoteNoWindow();
void NoteNoAnswer();
}  // namespace detail

}  // namespace win::bounded_send
