// The practice client's member lists, member records and member windows.
//
// Member records live in the client's own memory (memory of its process,
// allocated with VirtualAlloc), laid out so that record + 24 holds the
// address of the member's name block and name block + 6 the name.
#include "practice-client/chat_members.h"

#include <algorithm>
#include <map>
#include <vector>

#include "practice-client/core.h"

namespace practice::chat {
namespace {

constexpr win::Dword kRecordBytes = 32;
constexpr win::Dword kNameBlockOffset = 24;
constexpr win::Dword kNameOffset = 6;
// Where an unreadable record's name block "is": the first 64 KB of an
// address space are never mapped, on Windows and under Wine alike (Wine
// reads a reserved or released page of a process as zeros).
constexpr win::Address kUnmappedAddress = 0x0000BAD0;
// A name block holds at least what a reader takes from it: 16 name bytes.
constexpr win::Dword kMinimumNameBlock = kNameOffset + 16;
constexpr win::Dword kPage = 0x1000;

struct ChatState {
  win::WndProc baseListBox = nullptr;
  std::vector<win::Hwnd> openAtStart;  // the member's own member windows
  std::map<win::Hwnd, bool> lookedUp;  // lists that answered a lookup
  std::map<win::Hwnd, win::WndProc> memberWindowBase;
};

ChatState& State() {
  static ChatState state;
  return state;
}

const ChatScenario& Settings() { return core::CurrentScenario().chat; }

win::Dword RoundUp8(win::Dword n) { return (n + 7) / 8 * 8; }

void Write(win::Address at, const void* bytes, win::Dword size) {
  win::WriteProcessMemory(win::GetCurrentProcess(), at, bytes, size, nullptr);
}

void WriteAddress(win::Address at, win::Address value) {
  unsigned char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  Write(at, bytes, 4);
}

// The records and name blocks of these members, in one block of the
// client's memory; the address of each record, 0 for NoItemData.
std::vector<win::Address> MakeRecords(const std::vector<MemberSpec>& members,
                                      const std::vector<std::string>& names) {
  win::Dword size = 0;
  for (const std::string& name : names) {
    size += kRecordBytes +
            RoundUp8(std::max<win::Dword>(kMinimumNameBlock,
                                          kNameOffset + static_cast<win::Dword>(name.size()) + 1));
  }
  std::vector<win::Address> records(members.size(), 0);
  if (size == 0) return records;
  const win::Address block =
      win::VirtualAlloc(0, size, win::MEM_RESERVE | win::MEM_COMMIT, win::PAGE_READWRITE);
  if (block == 0) return records;
  win::Address at = block;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const std::string& name = names[i];
    const win::Address record = at;
    const win::Address nameBlock = record + kRecordBytes;
    at =
        nameBlock + RoundUp8(std::max<win::Dword>(
                        kMinimumNameBlock, kNameOffset + static_cast<win::Dword>(name.size()) + 1));
    const char tag[4] = {'M', 'B', 'R', '1'};
    Write(record, tag, 4);
    WriteAddress(record + 4, static_cast<win::Address>(i));
    const bool readable = members[i].record != MemberRecord::UnreadableNameBlock;
    WriteAddress(record + kNameBlockOffset, readable ? nameBlock : kUnmappedAddress);
    if (members[i].record == MemberRecord::NameIntoUnreadablePage) {
      // A name block of its own at the end of a committed page, whose
      // name's first four bytes are all that can be read.
      const win::Address pages =
          win::VirtualAlloc(0, 2 * kPage, win::MEM_RESERVE, win::PAGE_NOACCESS);
      if (pages != 0 &&
          win::VirtualAlloc(pages, kPage, win::MEM_COMMIT, win::PAGE_READWRITE) != 0) {
        const win::Address across = pages + kPage - (kNameOffset + 4);
        WriteAddress(record + kNameBlockOffset, across);
        const unsigned char length[2] = {static_cast<unsigned char>(name.size() & 0xFF),
                                         static_cast<unsigned char>(name.size() >> 8)};
        Write(across, length, 2);
        Write(across + kNameOffset, name.c_str(), 4);
      }
    }
    const unsigned char length[2] = {static_cast<unsigned char>(name.size() & 0xFF),
                                     static_cast<unsigned char>(name.size() >> 8)};
    Write(nameBlock, length, 2);
    Write(nameBlock + kNameOffset, name.c_str(), static_cast<win::Dword>(name.size()) + 1);
    if (members[i].record != MemberRecord::NoItemData) records[i] = record;
  }
  return records;
}

std::string NameOf(const MemberSpec& member) {
  return member.own ? core::CurrentScenario().screenName : member.name;
}

void AddEntries(win::Hwnd list, const std::vector<MemberSpec>& members) {
  std::vector<std::string> names;
  for (const MemberSpec& member : members) names.push_back(NameOf(member));
  const std::vector<win::Address> records = MakeRecords(members, names);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const win::LResult entry = win::SendMessageA(list, win::LB_ADDSTRING, 0,
                                                 reinterpret_cast<win::LParam>(names[i].c_str()));
    win::SendMessageA(list, win::LB_SETITEMDATA, static_cast<win::WParam>(entry),
                      static_cast<win::LParam>(records[i]));
  }
}

// Members who come and go while the client answers its list's first lookup.
void ChangeMembersDuringLookup(win::Hwnd list) {
  const ChatScenario& settings = Settings();
  const std::string room = core::WindowText(win::GetParent(list));
  if (!settings.leavesDuringWalk.empty()) {
    const win::LResult count = win::SendMessageA(list, win::LB_GETCOUNT, 0, 0);
    for (win::LResult i = 0; i < count; ++i) {
      if (core::ListEntryText(list, i) != settings.leavesDuringWalk) continue;
      win::SendMessageA(list, win::LB_DELETESTRING, static_cast<win::WParam>(i), 0);
      core::Record("members", room, settings.leavesDuringWalk + " left");
      break;
    }
  }
  if (!settings.joinsDuringWalk.empty()) {
    AddEntries(list, {MemberSpec{settings.joinsDuringWalk}});
    core::Record("members", room, settings.joinsDuringWalk + " joined");
  }
}

win::LResult WIN_CALLBACK MemberWindowProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                           win::LParam lParam) {
  auto& state = State();
  const win::WndProc base = state.memberWindowBase[hwnd];
  if (message == win::WM_CLOSE) {
    core::Record("member", core::WindowText(hwnd), "closed");
  } else if (message == win::WM_NCDESTROY) {
    state.memberWindowBase.erase(hwnd);
  }
  return win::CallWindowProcA(base, hwnd, message, wParam, lParam);
}

void ToFront(win::Hwnd window) {
  if (win::IsWindow(window) == 0) return;
  win::SetWindowPos(window, win::HWND_TOP, 0, 0, 0, 0,
                    win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
}

win::Hwnd OpenMemberWindow(const std::string& name) {
  using core::kChild;
  using core::Make;
  const win::Hwnd window = core::MakeChildWindow(name);
  State().memberWindowBase[window] = reinterpret_cast<win::WndProc>(win::SetWindowLongPtrA(
      window, win::GWLP_WNDPROC, reinterpret_cast<win::LParam>(&MemberWindowProc)));
  Make("_AOL_Glyph", "", kChild, {8, 8, 56, 56}, window);
  Make("_AOL_Static", name.c_str(), kChild, {64, 8, 300, 28}, window);
  const win::Hwnd box = Make("_AOL_Checkbox", "Ignore Member", kChild, {64, 36, 300, 56}, window);
  core::SetCheckState(box, Settings().checkboxStartsChecked ? 1 : 0);
  // The box's state follows the clicks as the client handles them.
  core::OnClick(box, [box] {
    if (!Settings().checkboxFollowsClicks) return;
    const bool checked = core::CheckState(box) == 0;
    core::SetCheckState(box, checked ? 1 : 0);
    core::Record("checkbox", core::WindowText(win::GetParent(box)),
                 checked ? "checked" : "cleared");
  });
  core::MakeIcon(window, "Send Message", {8, 200, 140, 230});
  core::MakeIcon(window, "Get Profile", {150, 200, 282, 230});
  return window;
}

// A member window opened for a double-click comes up in front; a moment
// later the member brings theirs to the front again.
void OpenForDoubleClick(const std::string& name) {
  const win::Hwnd window = OpenMemberWindow(name);
  core::Record("member", name, "opened");
  if (const std::uint32_t closes = Settings().memberWindowClosesAfterMs; closes != 0) {
    core::After(closes, [window] {
      if (win::IsWindow(window) != 0) win::DestroyWindow(window);
    });
  }
  const std::uint32_t after = Settings().memberWindowsToFrontAfterMs;
  if (after == 0) return;
  ToFront(window);
  core::After(after, [] {
    for (const win::Hwnd theirs : State().openAtStart) ToFront(theirs);
  });
}

win::LResult WIN_CALLBACK ListProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                   win::LParam lParam) {
  auto& state = State();
  if (message == win::WM_LBUTTONDBLCLK) {
    // The selected entry's member, not the one under the pointer: the
    // double-click that opens the window follows a selection.
    const win::LResult selected = win::SendMessageA(hwnd, win::LB_GETCURSEL, 0, 0);
    if (selected < 0 || !Settings().memberWindowOpens) return 0;
    const std::string name = core::ListEntryText(hwnd, selected);
    core::After(Settings().memberWindowDelayMs, [name] { OpenForDoubleClick(name); });
    return 0;
  }
  if (message == win::LB_GETCOUNT && Settings().countOverstated) return 0x7FFFFFFF;
  const win::LResult result =
      win::CallWindowProcA(state.baseListBox, hwnd, message, wParam, lParam);
  if (message == win::LB_GETITEMDATA && !state.lookedUp[hwnd]) {
    state.lookedUp[hwnd] = true;
    ChangeMembersDuringLookup(hwnd);
  }
  if (message == win::WM_DESTROY) state.lookedUp.erase(hwnd);
  return result;
}

}  // namespace

void StartMembers() {
  auto& state = State();
  state = ChatState{};
  state.baseListBox = core::RegisterSuper("_AOL_Listbox", "ListBox", ListProc);
}

void AddMembers(win::Hwnd list) { AddEntries(list, Settings().members); }

std::string PeopleHere() { return std::to_string(Settings().members.size()) + " people here"; }

void OpenStartingMemberWindows() {
  for (const std::string& name : Settings().memberWindowsAtStart) {
    State().openAtStart.push_back(OpenMemberWindow(name));
  }
}

void ShowStartingDialog() {
  if (Settings().dialogAtStart.empty()) return;
  core::ShowMessageDialog(
      Settings().dialogAtStart, {Settings().dialogAtStartButton}, [](const std::string& button) {
        core::Record("dialog", "America Online", button.empty() ? "closed" : button);
      });
}

}  // namespace practice::chat
