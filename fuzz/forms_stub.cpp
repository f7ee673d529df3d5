#include "fuzz/forms_stub.h"

#include "platform/forms/forms.h"

namespace fuzz {
std::uint64_t doEventsCalls = 0;
void (*onDoEvents)() = nullptr;
}  // namespace fuzz

// No window system under the fuzzer: nothing is pending, nothing to wait for.
void forms::DoEventsWithin(std::uint32_t /*maxWaitMs*/) {
  ++fuzz::doEventsCalls;
  if (fuzz::onDoEvents) fuzz::onDoEvents();
}

void forms::DoEvents() { forms::DoEventsWithin(0); }
