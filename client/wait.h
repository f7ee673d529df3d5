// Waiting for the client. Every loop that waits for a window to open or
// close, a dialog, a text to fill or a check box to read set goes through
// wait::Until, so every wait ends at one limit and none spins a core.
#pragma once

#include <cstdint>
#include <functional>

namespace tolvenar {

constexpr std::int32_t kDefaultWaitLimitMs = 60'000;

// How long any one wait may last, in milliseconds of the system clock; 0
// waits for ever. A negative limit is refused: false, and the limit stays.
bool SetWaitLimit(std::int32_t milliseconds);
std::int32_t GetWaitLimit();

// Whether a wait of the last operation that waits reached the limit. Such
// an operation clears it when it starts.
bool LastWaitTimedOut();

namespace wait {

// Held for the length of every operation that waits. The outermost one
// clears the timed-out flag, so an operation built on others reports the
// waits of all of them.
class Operation {
 public:
  Operation();
  ~Operation();
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;
};

// What a pass that found nothing waits before the next, when the pass
// itself did not wait.
constexpr std::uint32_t kSliceMs = 10;

// Runs `pass` until it returns true (true), until the wait limit passes
// (false, and the operation is marked as timed out) or until the
// application is ending (false). Each pass does the event processing its
// steps give; a pass during which the clock did not move is followed by a
// slice's sleep that handles no events.
bool Until(const std::function<bool()>& pass);

// For a loop that waits for no one thing but must end all the same (a
// scan over a list that the client keeps changing): Passed() tells whether
// the wait limit has gone by since the deadline was made, and marks the
// operation as timed out when it has. With the limit 0 it never passes.
class Deadline {
 public:
  Deadline();
  bool Passed() const;

 private:
  std::uint64_t startMs_;
};

}  // namespace wait
}  // namespace tolvenar
