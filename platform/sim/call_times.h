// How long the application's own recorded calls took on the virtual clock.
// A call to another program's window may wait for it, but a bounded one
// is answered or given up within its limit; the fault sweep holds every
// call to that.
#pragma once

#include <cstdint>
#include <string>

namespace win::sim {

struct LongestCall {
  std::uint64_t ms = 0;
  std::string described;  // the call on one line, as Describe gives it
};

// The longest of the calls recorded since StartCallRecord (ones still
// running are not counted until they return or are unwound).
const LongestCall& LongestRecordedCall();

}  // namespace win::sim
