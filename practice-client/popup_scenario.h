// What a scenario sets for the practice client's toolbar popup menus and
// the windows they open: member profiles, mail preferences and parental
// controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace practice {

struct PopupScenario {};

}  // namespace practice
