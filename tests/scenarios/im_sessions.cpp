#include "tests/scenarios/library_scenarios.h"

namespace library_scenarios {

std::vector<Scenario> ImSessions() { return {}; }

}  // namespace library_scenarios
