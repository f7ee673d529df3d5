// The chat room's member list: its entries' item data are the addresses
// of the client's member records, from which the screen names are read
// out of the client's process.
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "chat/chat.h"
#include "chat/internal/member_walk.h"
#include "client/calls.h"
#include "client/client.h"
#include "client/outcome.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "text/lower_case.h"

namespace tolvenar {

namespace classes = window_model::classes;

namespace {

constexpr win::Address kNameBlockOffset = 24;  // in the member record
constexpr win::Address kNameOffset = 6;        // in the name block
constexpr std::size_t kNameBytes = 16;
constexpr win::Dword kReadAccess = win::STANDARD_RIGHTS_REQUIRED | win::PROCESS_VM_READ;
// The most entries a walk reads. No chat room comes near it; a list that
// claims more (as a broken one can, up to 0x7FFFFFFF) would otherwise be
// walked, and its names kept, for hours.
constexpr std::int32_t kLargestRoom = 2'000;

// The entry's screen name. A read that fails gives zeros, even where it
// copied part of what it was asked for before an unreadable page, so an
// unreadable record or name gives the empty name; `readable` tells whether
// both reads succeeded.
std::u16string ReadMemberName(win::Handle process, win::Address record, bool& readable) {
  unsigned char blockBytes[4] = {};
  readable = win::ReadProcessMemory(process, record + kNameBlockOffset, blockBytes,
                                    sizeof blockBytes, nullptr) != 0;
  if (!readable) std::fill(std::begin(blockBytes), std::end(blockBytes), 0);
  std::uint32_t block = 0;
  win::RtlMoveMemory(&block, blockBytes, sizeof block);
  char name[kNameBytes] = {};
  if (win::ReadProcessMemory(process, block + kNameOffset, name, sizeof name, nullptr) == 0) {
    std::fill(std::begin(name), std::end(name), '\0');
    readable = false;
  }
  std::size_t length = 0;
  while (length < kNameBytes && name[length] != '\0') ++length;
  return ansi::ToUtf16(std::string(name, length));
}

bool KeepsName(const std::u16string& name, std::int16_t includeOwnName) {
  const bool own = name == GetScreenName();
  return !own || includeOwnName == -1;
}

}  // namespace

namespace chat {

std::int32_t WalkMembers(const MemberAction& act) {
  const win::Hwnd room = window_model::ToActOn(FindChatRoom());
  if (room == 0) return -1;
  const win::Hwnd list = calls::Child(room, classes::kListbox);
  win::Dword processId = 0;
  win::GetWindowThreadProcessId(list, &processId);
  const win::Handle process = win::OpenProcess(kReadAccess, 0, processId);
  if (process == 0) return -1;
  const wait::Deadline deadline;
  std::int32_t count =
      static_cast<std::int32_t>(calls::SendWithZeroCell16(list, win::LB_GETCOUNT, 0));
  if (count > kLargestRoom) {
    outcome::Mark(Outcome::Failed, "the member list claims " + std::to_string(count) +
                                       " entries; only the first " + std::to_string(kLargestRoom) +
                                       " were read");
    count = kLargestRoom;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    if (deadline.Passed()) break;
    const auto record = static_cast<win::Address>(
        win::SendMessageA(list, win::LB_GETITEMDATA, static_cast<win::WParam>(i), 0));
    // A list that has gone or stopped answering has no more entries; a
    // live one's unreadable record is an entry with an empty name.
    if (!calls::Answered()) break;
    bool readable = false;
    const std::u16string name = ReadMemberName(process, record, readable);
    if (!readable && !win::IsWindow(list)) break;
    if (act(i, name)) {
      win::CloseHandle(process);
      return i;
    }
  }
  win::CloseHandle(process);
  return -1;
}

}  // namespace chat

std::int32_t CountChatMembers() {
  const wait::Operation operation;
  // Without a room the count is 0, its answer, though it was asked of no
  // list.
  const outcome::NoWindowExpected noRoomIsAnAnswer;
  const win::Hwnd list = calls::Child(FindChatRoom(), classes::kListbox);
  return static_cast<std::int32_t>(calls::SendWithZeroCell(list, win::LB_GETCOUNT, 0));
}

void ListChatMembers(forms::ListBox& list, std::int16_t includeOwnName) {
  wait::Operation operation;
  chat::WalkMembers([&](std::int32_t, const std::u16string& name) {
    if (KeepsName(name, includeOwnName)) list.AddItem(name);
    return false;
  });
}

void ListChatMembersToCombo(forms::ComboBox& combo, std::int16_t includeOwnName) {
  wait::Operation operation;
  // Without a room the box is not touched, its text included.
  if (window_model::ToActOn(FindChatRoom()) == 0) return;
  chat::WalkMembers([&](std::int32_t, const std::u16string& name) {
    if (KeepsName(name, includeOwnName)) combo.AddItem(name);
    return false;
  });
  if (combo.ListCount() >= 1) combo.SetText(combo.List(0));
}

void ClickMemberCheckboxByName(const std::u16string& screenName) {
  wait::Operation operation;
  // An empty name names nobody; it would otherwise match an entry whose
  // record could not be read.
  if (screenName.empty()) {
    outcome::Mark(Outcome::NotFound);
    return;
  }
  const std::u16string wanted = LowerCase(screenName);
  const std::int32_t index = chat::WalkMembers([&](std::int32_t, const std::u16string& name) {
    return LowerCase(name) == wanted && name != GetScreenName();
  });
  if (index < 0) {
    outcome::Mark(Outcome::NotFound);  // no such member (or no room)
    return;
  }
  ClickMemberCheckbox(index);
  forms::DoEvents();
}

}  // namespace tolvenar
