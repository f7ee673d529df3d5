// What a scenario sets for the practice client's area: menus, toolbar popups, profiles, preferences
// and parental controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace practice {

struct NavScenario {};

}  // namespace practice
