// The practice client's toolbar popup menus and the windows they open:
// member profiles, mail preferences and parental controls.
#include "practice-client/core.h"

namespace practice {
namespace area {

void StartPopups(const Scenario& /*scenario*/) {}

bool NamedPopups(const std::string& /*name*/, Scenario& /*scenario*/) {
  return false;
}

}  // namespace area
}  // namespace practice
