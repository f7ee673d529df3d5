// What a scenario sets for the practice client's area: instant messages: the send window, availability answers, incoming windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace practice {

struct ImScenario {};

}  // namespace practice
