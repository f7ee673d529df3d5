/*
 * Gives an empty list, so it adds no sessions.
 */
#include "tests/scenarios/library_scenarios.h"

namespace library_scenarios {

std::vector<Scenario> MailboxSessions() { return {}; }

}  // namespace library_scenarios
