// For the benchmarks that show what the event-processing step's wait
// saves: linked in place of the forms runtime's own wait, so the step
// returns at once when nothing is pending, as a plain polling loop would.
#include "platform/forms/internal/runtime.h"

namespace forms::runtime {

bool WaitForNextEvent(std::uint32_t /*maxWaitMs*/) { return false; }

}  // namespace forms::runtime
