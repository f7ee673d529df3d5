// A memory budget for one run of the sweep. The program's every operator
// new is counted (by the allocator's own block size); while a budget is
// on, an allocation that would hold more than the budget beyond what was
// held when it began is refused with std::bad_alloc and noted, so a read
// that believes a window's claim of two thousand million characters shows
// as a broken rule instead of exhausting the machine.
#pragma once

#include <cstddef>

namespace sweep::memory {

void StartBudget(std::size_t bytes);

struct Use {
  std::size_t peakBytes = 0;     // the most held at once beyond the start
  std::size_t refusedBytes = 0;  // the largest allocation refused; 0: none
};
// Ends the budget; what the run took.
Use EndBudget();

}  // namespace sweep::memory
