// The C interface's side of a row: the export's arguments handed to the
// operation and its results written back into the caller's buffers.
#pragma once

#include <cstdint>

#include "client/outcome.h"

#if defined(_WIN32)
typedef wchar_t TolvenarChar;
#else
typedef std::uint16_t TolvenarChar;
#endif

namespace frontend::dll {

// One argument of an export: a text or box as `in` (and `out` with its
// size in characters when the operation writes it back), a number as
// `number`, a by-reference number as `in`/`out`.
struct Arg {
  const void* in = nullptr;
  void* out = nullptr;
  std::int32_t size = 0;
  std::int64_t number = 0;
};

// Runs the named operation, one call at a time in the process (see
// tolvenar.h: a call that cannot have its turn within the wait limit is
// refused and gives the empty result). A text result is copied into `result` when it
// fits with its NUL: the return is then its length; otherwise nothing is
// copied and the return is the size it needs, NUL included (as the
// platform's own routines answer). A number result is returned as it is.
std::int64_t Run(const char* name, const Arg* args, TolvenarChar* result, std::int32_t resultSize);

// The largest size (NUL included) that a buffer of the last call needed
// and did not have; 0 when every buffer held what came back.
std::int32_t LastNeededSize();
// The calling thread's last call: a wait reached the limit; the call was
// refused because another thread's call ran past the limit.
bool LastWaitTimedOut();
bool LastCallRefused();
// What became of the calling thread's last call, and the reason behind it
// (copied as LastOutput copies; its length, or the size it needs).
tolvenar::Outcome LastOutcome();
std::int32_t LastOutcomeReason(TolvenarChar* buffer, std::int32_t size);

// What the calling thread's last call gave: 0 its text result, 1 the first
// buffer it wrote back, and so on. Copied into `buffer` as a text result
// is (see Run); -1 when the call gave nothing there.
std::int32_t LastOutput(std::int32_t which, TolvenarChar* buffer, std::int32_t size);

// Runs once, in the first call that runs an operation, with the turn held:
// a process that needs its desktop made first (the Linux library over the
// simulated desktop) sets it while it loads.
void SetFirstCallPreparation(void (*prepare)());

// The process's wait limit, handed to the library in each call; a negative
// one is refused.
bool SetWaitLimit(std::int32_t milliseconds);
std::int32_t GetWaitLimit();
// The calling thread's own limit in place of the process's; -1 for none.
bool SetThreadWaitLimit(std::int32_t milliseconds);

}  // namespace frontend::dll
