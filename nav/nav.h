// Client navigation: keywords and client links, menu commands, toolbar
// popup menus, member profiles, mail preferences and parental controls.
#pragma once

#include <string>

namespace tolvenar {

// ------------------------------------------ keywords and menu commands
// Types the keyword or link into the toolbar's keyword box and presses
// Enter there; `keyword` comes back as the code page gave it.
void GotoKeyword(std::u16string& keyword);

// ------------- toolbar popups, profiles, preferences, parental controls


}  // namespace tolvenar
