// The chat room: its member list, read out of the client's memory; posting
// a text of many lines; member-window actions; waiting for a room; chat
// line parsing.
//
// The operations that wait end at the wait limit (client/wait.h); the
// caller can tell afterwards with LastWaitTimedOut.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win.h"

namespace forms {
class ListBox;
class ComboBox;
}  // namespace forms

namespace tolvenar {

// The number of entries in the chat room's member list; 0 without a room.
std::int32_t CountChatMembers();
// Appends the members' screen names to the list (or combo) box. The
// signed-on member's own name is kept only when includeOwnName is -1.
// The combo box then shows its first entry, if it holds one.
void ListChatMembers(forms::ListBox& list, std::int16_t includeOwnName);
void ListChatMembersToCombo(forms::ComboBox& combo, std::int16_t includeOwnName);

// Posts every line of `text` longer than 3 characters (cut to 92) into the
// chat room, a second apart.
void ScrollText(const std::u16string& text);
// The member window the client has open, 0 if none.
win::Hwnd FindMemberWindow();
// Opens the member window of the member list's entry `index` (from 0),
// clicks its check box until it has read set once, and closes the window.
// An index outside the list does nothing.
void ClickMemberCheckbox(std::int32_t index);
// The same for the first entry named `screenName` without regard to case;
// the member's own entry is never acted on.
void ClickMemberCheckboxByName(const std::u16string& screenName);
// Waits until the open chat room's name matches `roomName` (spaces and
// case aside), or until the client shows its message dialog, which is
// then dismissed. `roomName` comes back in that form: no spaces, lower
// case.
void WaitForChatRoom(std::u16string& roomName);

// The part of a chat line before its first ":", empty if it has none.
std::u16string GetTextBeforeColon(const std::u16string& text);
// The part after its first tab, empty if it has none.
std::u16string GetTextAfterTab(const std::u16string& text);

}  // namespace tolvenar
