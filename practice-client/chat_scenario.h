// What a scenario sets for the practice client's area: the chat room's members and member windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace practice {

struct ChatScenario {};

}  // namespace practice
