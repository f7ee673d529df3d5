// Client navigation: keywords and client links, menu commands, toolbar
// popup menus, member profiles, mail preferences and parental controls.
#pragma once

#include <cstdint>
#include <string>

namespace tolvenar {

// ------------------------------------------ keywords and menu commands
// Types the keyword or link into the toolbar's keyword box and presses
// Enter there; `keyword` comes back as the code page gave it.
void GotoKeyword(std::u16string& keyword);

// The three "aol://2719:" links: GotoKeyword with the link's prefix
// followed by `text`, built in a temporary so `text` stays as it was.
void GotoLink2(const std::u16string& text);
void GotoLink61(const std::u16string& text);
void GotoLink21(const std::u16string& text);

// Sends the frame the command of the item at these places of its menu bar,
// counted from 0. Nothing is checked: a place that names no item sends the
// command -1 as it is.
void RunMenuItemByPosition(const std::int32_t& menuPosition,
                           const std::int32_t& itemPosition);

// Sends the frame the command of the first direct item of its menu bar's
// menus whose stored text (accelerator marks included, read into a buffer
// of 100 spaces) contains `text`, case ignored. Nothing when none does.
void RunMenuItemByText(const std::u16string& text);

// ------------- toolbar popups, profiles, preferences, parental controls


}  // namespace tolvenar
