// Rows of the chat room: its member list, member windows, scrolled text,
// waiting for a room and chat line parsing.
#include "chat/chat.h"
#include "frontend/rows.h"

// The rows here are laid out by hand, one operation a row.
// clang-format off

TOLVENAR_AREA(chat, 30, "Chat room")

TOLVENAR_OPERATION(chat, CountChatMembers, Int32, Client,
                   "Number of entries in the chat room's member list; 0 without a room.")
TOLVENAR_OPERATION(chat, ListChatMembers, None, Client,
                   "Lists the screen names in the chat room's member list.",
                   (FillList, list, "the members"),
                   (Flag, includeOwnName, "-1 to list the signed-on member too"))
TOLVENAR_OPERATION(chat, ListChatMembersToCombo, None, Client,
                   "Lists the room's members into a combo box, which then shows the first.",
                   (FillCombo, combo, "the members"),
                   (Flag, includeOwnName, "-1 to list the signed-on member too"))
TOLVENAR_OPERATION(chat, ScrollText, None, Client,
                   "Posts each line longer than 3 characters (cut to 92) into the room, a second apart.",
                   (Text, text, "the lines (@PATH for a file)"))
TOLVENAR_OPERATION(chat, FindMemberWindow, Window, Client,
                   "The member window open in the client, 0 if none.")
TOLVENAR_OPERATION(chat, ClickMemberCheckbox, None, Client,
                   "Opens a member's window from the member list, sets its check box once and closes it.",
                   (Int32, index, "the member's entry in the list, from 0"))
TOLVENAR_OPERATION(chat, ClickMemberCheckboxByName, None, Client,
                   "As ClickMemberCheckbox, for the first member of this name (case ignored).",
                   (Text, screenName, "the member's screen name"))
TOLVENAR_OPERATION(chat, WaitForChatRoom, None, Client,
                   "Waits until the open room's name matches (spaces and case aside) or the client's message dialog shows.",
                   (TextRef, roomName, "the room's name; comes back without spaces, in lower case"))
TOLVENAR_OPERATION(chat, GetTextBeforeColon, Text, Nothing,
                   "The part of a chat line before its first colon, empty if it has none.",
                   (Text, text, "the chat line"))
TOLVENAR_OPERATION(chat, GetTextAfterTab, Text, Nothing,
                   "The part of a chat line after its first tab, empty if it has none.",
                   (Text, text, "the chat line"))
