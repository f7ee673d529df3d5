// What a scenario sets for the practice client's area: mail: composers, open mails, the error window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace practice {

struct MailScenario {};

}  // namespace practice
