// What became of a call. Every operation keeps the results and messages it
// always had, and leaves beside them, for its caller on the same thread,
// one outcome: done, or why it could not do its job.
//
// The outcome is worked out in the few places that see it: the frame's
// lookup sees no client, the window system's send and post see messages
// that had no window to go to or got no answer, the wait helper sees its
// limit and a client that ended, and an operation marks what only it can
// tell (the client's own notice, a field it could not write, a file the
// system refused). It starts afresh with each outermost operation, as the
// timed-out answer does.
#pragma once

#include <cstdint>
#include <string>

namespace tolvenar {

// The numbers are part of the DLL's interface: new outcomes go at the end.
enum class Outcome : std::int32_t {
  Done = 0,          // it did what it is for ("none" and 0 are answers)
  NoClient = 1,      // no client frame window is open
  NotFound = 2,      // what it acts on is not there; nothing was done
  ClientSaidNo = 3,  // the client answered with a notice of its own
  NotWritten = 4,    // a field could not be written, so nothing was sent
  TimedOut = 5,      // a wait reached the wait limit
  ClientGone = 6,    // the client ended during the call
  FileError = 7,     // a file could not be read or written
  Busy = 8,          // another thread's call held the turn
  Failed = 9,        // Tolvenar itself could not finish (out of memory, ...)
};
constexpr std::int32_t kOutcomeCount = 10;

// What became of the last operation that acted on the client, a window or
// a file. Operations that only transform a text cannot fail and leave it
// as it was; every front end starts it afresh for each call it runs.
Outcome LastOutcome();
// The reason behind a file error or a failure (the system's own words), or
// the notice the client answered with; otherwise empty. UTF-8.
std::string LastOutcomeReason();

// A short fixed name ("done", "not-found", ...) and a sentence a user can
// read; "unknown" and an empty sentence for a number that names none.
const char* OutcomeName(Outcome outcome);
const char* OutcomeSentence(Outcome outcome);
// The outcome a number names, or false.
bool OutcomeFromNumber(std::int32_t number, Outcome& outcome);

namespace outcome {

// Inside an operation: the call came to this. Of several marks the most
// telling stays (a client that ended over a field not written, over a
// limit, over the client's notice, over not found).
void Mark(Outcome outcome, const std::string& reason = {});

// Within its scope, messages sent or posted to no window (window 0, or one
// that has gone) do not make the call "not found": a wait's pass that
// looks for what has not come yet, or a count whose 0 is its answer, sends
// them as part of looking, not of acting on something that is not there.
class NoWindowExpected {
 public:
  NoWindowExpected();
  ~NoWindowExpected();
  NoWindowExpected(const NoWindowExpected&) = delete;
  NoWindowExpected& operator=(const NoWindowExpected&) = delete;

 private:
  unsigned before_;
};

// For the front ends, which run calls the library never sees (a call
// refused for want of the turn, an exception caught at their edge): sets
// the last outcome outright.
void Set(Outcome outcome, const std::string& reason = {});

namespace detail {
// For wait::Operation: the outermost operation begins and ends.
void Begin();
void End();
}  // namespace detail

}  // namespace outcome
}  // namespace tolvenar
