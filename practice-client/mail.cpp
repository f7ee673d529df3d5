// The practice client's mail.
#include "practice-client/core.h"

namespace practice {
namespace area {

void StartMail(const Scenario& /*scenario*/) {}

bool NamedMail(const std::string& /*name*/, Scenario& /*scenario*/) {
  return false;
}

}  // namespace area
}  // namespace practice
