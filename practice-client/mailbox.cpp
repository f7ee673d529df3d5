// The practice client's the online mailbox and the saved-mail window.
#include "practice-client/core.h"

namespace practice {
namespace area {

void StartMailbox(const Scenario& /*scenario*/) {}

bool NamedMailbox(const std::string& /*name*/, Scenario& /*scenario*/) {
  return false;
}

}  // namespace area
}  // namespace practice
