#include "client/outcome.h"

#include <array>

#include "client/wait.h"
#include "platform/addressed_process.h"
#include "platform/bounded_send.h"

namespace tolvenar {
namespace {

struct Description {
  const char* name;
  const char* sentence;
  int rank;  // of two marks, the higher rank stays
};

// In the order of the enumeration. No client ranks over a limit: a call
// that found no client could only wait in vain.
constexpr std::array<Description, kOutcomeCount> kDescriptions{{
    {"done", "It did what it is for.", 0},
    {"no-client", "No client frame window is open.", 3},
    {"not-found", "What it acts on is not there; nothing was done.", 1},
    {"client-said-no", "The client answered with a notice of its own instead.", 4},
    {"not-written", "A field could not be written, so nothing was sent.", 5},
    {"timed-out", "It waited for the client until the wait limit.", 2},
    {"client-gone", "The client ended during the call.", 7},
    {"file-error", "A file could not be read or written.", 4},
    {"busy", "Another thread's call held the turn; nothing was done.", 4},
    {"failed", "Tolvenar could not finish the call.", 6},
}};

const Description& Describe(Outcome outcome) {
  return kDescriptions[static_cast<std::size_t>(outcome)];
}

// What the current operation was marked with, and what the last one came
// to once it ended.
Outcome marked = Outcome::Done;
std::string markedReason;
Outcome settled = Outcome::Done;
std::string settledReason;
bool running = false;
// Messages to no window sent where that was expected (NoWindowExpected).
unsigned expectedNoWindow = 0;

// The outcome of the operation so far: its marks, then the waits' flags,
// then what became of its messages.
Outcome Settle() {
  if (LastWaitClientGone()) return Outcome::ClientGone;
  Outcome outcome = marked;
  if (LastWaitTimedOut() && Describe(Outcome::TimedOut).rank > Describe(outcome).rank) {
    outcome = Outcome::TimedOut;
  }
  const auto deliveries = win::bounded_send::DeliveriesSinceReset();
  if (outcome == Outcome::Done) {
    if (deliveries.noAnswer != 0) outcome = Outcome::TimedOut;
    else if (deliveries.noWindow > expectedNoWindow) outcome = Outcome::NotFound;
  }
  // A window that went (even where none was an answer), a client that
  // stopped answering, a frame that is no longer there or a field that
  // could not be written, because the client the call worked with has
  // ended.
  if (outcome == Outcome::NotFound || outcome == Outcome::TimedOut ||
      outcome == Outcome::NoClient || outcome == Outcome::NotWritten ||
      (outcome == Outcome::Done && deliveries.noWindow != 0)) {
    const win::Dword client = win::addressed_process::Last();
    if (client != 0 && win::addressed_process::Ended(client)) outcome = Outcome::ClientGone;
  }
  return outcome;
}

}  // namespace

Outcome LastOutcome() { return running ? Settle() : settled; }

std::string LastOutcomeReason() {
  if (!running) return settledReason;
  return Settle() == marked ? markedReason : std::string();
}

const char* OutcomeName(Outcome outcome) {
  const auto n = static_cast<std::int32_t>(outcome);
  return n >= 0 && n < kOutcomeCount ? Describe(outcome).name : "unknown";
}

const char* OutcomeSentence(Outcome outcome) {
  const auto n = static_cast<std::int32_t>(outcome);
  return n >= 0 && n < kOutcomeCount ? Describe(outcome).sentence : "";
}

bool OutcomeFromNumber(std::int32_t number, Outcome& outcome) {
  if (number < 0 || number >= kOutcomeCount) return false;
  outcome = static_cast<Outcome>(number);
  return true;
}

namespace outcome {

void Mark(Outcome outcome, const std::string& reason) {
  if (Describe(outcome).rank <= Describe(marked).rank) return;
  marked = outcome;
  markedReason = reason;
}

NoWindowExpected::NoWindowExpected()
    : before_(win::bounded_send::DeliveriesSinceReset().noWindow) {}

NoWindowExpected::~NoWindowExpected() {
  const unsigned now = win::bounded_send::DeliveriesSinceReset().noWindow;
  // A reset inside the scope (an outermost operation began) started the
  // tally afresh.
  if (now >= before_) expectedNoWindow += now - before_;
}

void Set(Outcome outcome, const std::string& reason) {
  running = false;
  settled = outcome;
  settledReason = reason;
}

void detail::Begin() {
  running = true;
  marked = Outcome::Done;
  markedReason.clear();
  expectedNoWindow = 0;
  win::bounded_send::ResetDeliveries();
}

void detail::End() {
  settled = Settle();
  settledReason = settled == marked ? markedReason : std::string();
  running = false;
}

}  // namespace outcome
}  // namespace tolvenar
