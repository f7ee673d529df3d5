// Rows of client navigation.
#include "frontend/rows.h"
#include "nav/nav.h"

// The rows here are laid out by hand, one operation a row.
// clang-format off

TOLVENAR_AREA(nav, 70, "Client navigation")

TOLVENAR_OPERATION(nav, GotoKeyword, None, Client,
                   "Types the keyword or link into the keyword box and enters it.",
                   (TextRef, keyword, "the keyword or link; comes back as the code page gave it"))
TOLVENAR_OPERATION(nav, GotoLink2, None, Client,
                   "Enters the client link \"aol://2719:2-2-\" followed by the text.",
                   (Text, text, "what follows the link's prefix"))
TOLVENAR_OPERATION(nav, GotoLink61, None, Client,
                   "Enters the client link \"aol://2719:61-2-\" followed by the text.",
                   (Text, text, "what follows the link's prefix"))
TOLVENAR_OPERATION(nav, GotoLink21, None, Client,
                   "Enters the client link \"aol://2719:21-2-\" followed by the text.",
                   (Text, text, "what follows the link's prefix"))
TOLVENAR_OPERATION(nav, RunMenuItemByPosition, None, Client,
                   "Runs the item at this place of the client's menu bar.",
                   (Int32ConstRef, menuPosition, "the menu, from 0 at the left"),
                   (Int32ConstRef, itemPosition, "the item in that menu, from 0 at the top"))
TOLVENAR_OPERATION(nav, RunMenuItemByText, None, Client,
                   "Runs the first item of the client's menus whose text holds this text (case ignored).",
                   (Text, text, "part of the item's text, as \"Preferences\""))
TOLVENAR_OPERATION(nav, ChooseToolbarPopupItem, None, Client,
                   "Chooses an entry of a toolbar icon's popup menu with the keyboard, then Enter.",
                   (Int32, icon, "the toolbar icon, from 1 at the left"),
                   (UInt32List, keys, "virtual-key codes pressed before Enter: 40 Down, 38 Up, 39 Right, as \"40,40\""))
TOLVENAR_OPERATION(nav, PickIcon3MenuItem2, None, Client,
                   "Chooses the second entry of the third toolbar icon's menu.")
TOLVENAR_OPERATION(nav, PickIcon3MenuItem4, None, Client,
                   "Chooses the fourth entry of the third toolbar icon's menu.")
TOLVENAR_OPERATION(nav, PickIcon3MenuItem5, None, Client,
                   "Chooses the fifth entry of the third toolbar icon's menu.")
TOLVENAR_OPERATION(nav, PickIcon3MenuLastSubitem, None, Client,
                   "Chooses the first entry of the submenu of the third toolbar icon's last entry.")
TOLVENAR_OPERATION(nav, GetMemberProfile, Text, Client,
                   "A member's profile text; \"< No Profile >\" when the client has none.",
                   (TextRef, screenName, "the member's screen name; comes back as the code page gave it"))
TOLVENAR_OPERATION(nav, SetMailPreferences, None, Client,
                   "In the client's mail preferences clears the first and sixth check boxes, sets the second, and confirms.")
TOLVENAR_OPERATION(nav, CheckParentalControls, Flag, Client,
                   "True when the client's parental controls open as \"Set Parental Controls\"; changes nothing.")
