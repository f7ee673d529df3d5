// Inside the navigation area: the toolbar popup step, telling its callers
// whether the menu opened.
#pragma once

#include <cstdint>
#include <vector>

namespace tolvenar::toolbar_popup {

// ChooseToolbarPopupItem; false when a wait reached the limit: the menu
// never opened and nothing was pressed, or it did not close on the keys
// (nothing was chosen) and has been taken down.
bool Choose(int icon, const std::vector<std::uint32_t>& keys);

}  // namespace tolvenar::toolbar_popup
