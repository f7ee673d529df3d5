// The chat room's member list and member windows: each entry's item data
// is the address of the member's record in the client's own memory.
#pragma once

#include <string>

#include "platform/win.h"

namespace practice::chat {

// Registers the member list's, check box's and glyph's classes and starts
// the client's member memory afresh.
void StartMembers();
// Fills a room's member list from the scenario.
void AddMembers(win::Hwnd list);
// The room's static text: how many people are in it.
std::string PeopleHere();
// The member windows the member has open from the start.
void OpenStartingMemberWindows();
// The scenario's message dialog, if it has one.
void ShowStartingDialog();

}  // namespace practice::chat
