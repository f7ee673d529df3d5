// The harness's stand-in for the forms runtime's event processing: the
// text transforms only need it called, and the harness checks when.
#pragma once

#include <cstdint>

namespace fuzz {

// Calls of forms::DoEvents() so far.
extern std::uint64_t doEventsCalls;
// Run inside each call when set.
extern void (*onDoEvents)();

}  // namespace fuzz
