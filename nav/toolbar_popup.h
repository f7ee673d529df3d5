// Inside the navigation area: the toolbar popup step, telling its callers
// whether the menu opened.
#pragma once

#include <cstdint>
#include <vector>

namespace tolvenar::toolbar_popup {

// ChooseToolbarPopupItem; false when the wait for the menu reached the
// limit and nothing was pressed.
bool Choose(int icon, const std::vector<std::uint32_t>& keys);

}  // namespace tolvenar::toolbar_popup
