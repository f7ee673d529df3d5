// What a scenario sets for the practice client's area: the online mailbox and the saved-mail window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace practice {

struct MailboxScenario {};

}  // namespace practice
