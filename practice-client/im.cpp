// The practice client's instant messages.
#include "practice-client/core.h"

namespace practice {
namespace area {

void StartIm(const Scenario& /*scenario*/) {}

bool NamedIm(const std::string& /*name*/, Scenario& /*scenario*/) {
  return false;
}

}  // namespace area
}  // namespace practice
