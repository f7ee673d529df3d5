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

// Whether a wait of the last operation that waits ended because the client
// it had worked with before the wait (found the frame of, clicked, sent or
// posted a message to) had ended: nothing its click should bring can come
// then, so the wait does not run to its limit. Cleared as
// LastWaitTimedOut() is. A wait made before the operation looks for the
// client at all (one for something the member does, such as entering a
// room) runs to its limit: the member may start the client again.
bool LastWaitClientGone();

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

// Between passes a wait blocks until something happens: a message for the
// application's windows (when the wait handles the application's events),
// a window event of another process (a window made, shown, hidden or
// destroyed, a caption, a check or a text changed), or the fallback.
//
// The fallback is what bounds the reaction to a change that no event
// reports (under Wine: a window closing, a caption, a text filling, a
// check box set). Such changes mostly follow soon after something that
// was reported or after the wait began, so the quiet interval starts at a
// slice and doubles after each quiet pass up to the fallback. Each pass
// costs about a dozen window searches.
constexpr std::uint32_t kFallbackMs = 500;
// After a long quiet (nothing reported, nothing of the application's own)
// the client is not about to answer: the interval grows on to the long
// fallback, so a wait for a window that never opens costs under Wine
// about what a bare message loop with a one-second timer costs. Changes
// that no event reports mostly follow within moments of the wait's start
// or of the last news, where the interval is still short.
constexpr std::uint32_t kLongQuietMs = 10'000;
constexpr std::uint32_t kLongFallbackMs = 2'000;
// A window another process makes is watched every millisecond for this
// long, until it shows: no event reports the show under Wine.
constexpr std::uint32_t kShowWatchMs = 100;
// The first quiet interval. News that comes in while a pass runs is often
// the client answering the pass itself; the next pass then starts no sooner than this after the
// last one began, so a client that answers every pass cannot drive the
// passes round as fast as they go.
constexpr std::uint32_t kSliceMs = 10;

// Whether the application's events are handled while a wait goes on.
enum class Events {
  // Before each pass the wait handles the application's pending events
  // (forms::DoEvents, which does not wait there), so its clicks, keys and
  // timer ticks go on while the client is awaited.
  Handle,
  // None is handled: the pass must not let the application act meanwhile
  // (a pick on a popup menu, whose keys another pick's would join).
  Leave,
};

// Runs `pass` until it returns true (true), until the wait limit passes
// (false, and the operation is marked as timed out), until the client the
// operation clicked before the wait has ended (false, LastWaitClientGone)
// or until the application is ending (false). Before each pass it handles
// the application's events as `events` says; between passes it blocks as
// above, handling none.
bool Until(const std::function<bool()>& pass, Events events = Events::Handle);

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

namespace detail {
// For the loop in wait_until.cpp: the wait reached its limit.
void MarkTimedOut();
// The process of the client the current operation has worked with so far;
// 0 outside an operation and before it first found or messaged the client.
std::uint32_t ClickedClient();
// The wait ended because that client had ended.
void MarkClientGone();
}  // namespace detail

}  // namespace wait
}  // namespace tolvenar
