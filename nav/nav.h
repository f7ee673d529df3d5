// Client navigation: keywords and client links, menu commands, toolbar
// popup menus, member profiles, mail preferences and parental controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
void RunMenuItemByPosition(const std::int32_t& menuPosition, const std::int32_t& itemPosition);

// Sends the frame the command of the first direct item of its menu bar's
// menus whose stored text (accelerator marks included, read into a buffer
// of 100 spaces) contains `text`, case ignored. Nothing when none does.
void RunMenuItemByText(const std::u16string& text);

// ------------- toolbar popups, profiles, preferences, parental controls
// A request, profile, preferences, parental controls, modal or message
// dialog window that was open before one of these calls is the member's:
// the call uses, and at the wait limit closes, only the windows that came
// after its own click or link.
// Chooses an entry of the popup menu that toolbar icon n (1-based) opens:
// clicks the icon, waits for the visible popup menu, presses the virtual
// keys in order and then Enter on it. The cursor is parked in the screen's
// bottom-right corner meanwhile, out of the menu's way, and put back
// before the call returns; the call does not wait for the menu to act.
// Processes none of the application's events. At the wait limit nothing is
// pressed.
void ChooseToolbarPopupItem(int icon, const std::vector<std::uint32_t>& keys);
// The third toolbar icon's second, fourth and fifth entries, and the first
// entry of its last entry's submenu.
void PickIcon3MenuItem2();
void PickIcon3MenuItem4();
void PickIcon3MenuItem5();
void PickIcon3MenuLastSubitem();

// The member's profile text, through the client's profile request; the
// text "< No Profile >" when the client answers with its message dialog.
// The profile is read as the profile window first shows it. `screenName`
// comes back as the code page gave it. Empty when a wait reached its limit,
// and when the name could not be written into the request: then nothing is
// asked and the request window is closed.
std::u16string GetMemberProfile(std::u16string& screenName);

// In the client's mail preferences: clears the first and sixth check box,
// sets the second, confirms, and closes the preferences window.
void SetMailPreferences();

// -1 when the client's parental controls answer with the heading "Set
// Parental Controls" (line breaks taken out, case significant), else 0.
// Changes nothing and closes what it opened.
std::int16_t CheckParentalControls();

}  // namespace tolvenar
