// The walk over the member list that the listing operations and
// ClickMemberCheckboxByName share. A failing step is skipped: the walk
// goes on with the values it had.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tolvenar::chat {

// Called with each entry's index and screen name; returning true ends the
// walk there.
using MemberAction = std::function<bool(std::int32_t index, const std::u16string& name)>;

// Reads each entry's name out of the client's process, in list order,
// taking the list's count once. The process handle is closed before this
// returns. Gives the index at which the action ended the walk, -1 when it
// did not (or without a room or a process that can be opened).
std::int32_t WalkMembers(const MemberAction& act);

}  // namespace tolvenar::chat
