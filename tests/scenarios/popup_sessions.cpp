#include "tests/scenarios/library_scenarios.h"

namespace library_scenarios {

std::vector<Scenario> PopupSessions() { return {}; }

}  // namespace library_scenarios
