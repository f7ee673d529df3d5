#include "sessions/trace_session.h"

#include "chat/chat.h"
#include "client/client.h"
#include "platform/call_record.h"
#include "tests/support/form.h"

namespace trace_session {
namespace {

// Routines whose wParam is a handle or an address.
bool NamesAHandle(const std::string& routine) {
  for (const char* r : {"ReadProcessMemory", "WriteProcessMemory", "CloseHandle", "ReadFile",
                        "WriteFile", "FlushFileBuffers"}) {
    if (routine == r) return true;
  }
  return false;
}

// Routines outside the list go straight to Describe. For the listed ones the wParam is set to 0 in
// a copy, and that 0 is then swapped for "@" in the finished text.
std::string Comparable(const win::record::Call& call) {
  if (!NamesAHandle(call.routine)) return win::record::Describe(call);
  win::record::Call shown = call;
  // Zeroing before describing gives the search below a fixed text to look for, however many digits
  // the real value has: a CloseHandle call is described as CloseHandle "" 0 0 and leaves as
  // CloseHandle "" @ 0.
  shown.wParam = 0;
  std::string line = win::record::Describe(shown);
  // The routine, the empty class and caption, then the wParam's place.
  const std::string place = "\"\" 0";
  const std::size_t at = line.find(place);
  // Just the first match is replaced, so an lParam of 0 further on stays a 0. Without a match the
  // line keeps the 0 set above, so the real value stays out of it either way.
  if (at != std::string::npos) line.replace(at, place.size(), "\"\" @");
  return line;
}

}  // namespace

std::vector<std::string> Run() {
  tolvenar::testing::TestForm form;
  form.Show();
  std::vector<std::string> lines;
  win::record::SetObserver(
      [&](const win::record::Call& call) { lines.push_back(Comparable(call)); });
  tolvenar::GetScreenName();
  tolvenar::GetCaption(tolvenar::FindChatRoom());
  std::u16string line = u"hello";
  tolvenar::SendChat(line);
  tolvenar::ListChatMembers(form.list, 0);
  win::record::SetObserver({});
  return lines;
}

}  // namespace trace_session

namespace {

using Lines = std::vector<std::string>;

void Append(Lines& lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// GetScreenName: the Welcome window's caption.
const Lines kScreenNameRead = {
    R"(FindWindowA  "" 0 0 "AOL Frame25")",
    R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "MDIClient")",
    R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
    R"(GetWindowTextLengthA AOL Child "Welcome, Jo!" 0 0)",
    R"(GetWindowTextA AOL Child "Welcome, Jo!" 13 0)",
};

// FindChatRoom: the Welcome window passed over, the room's signature.
const Lines kChatRoomLookup = {
    R"(FindWindowA  "" 0 0 "AOL Frame25")",
    R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "MDIClient")",
    R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
    R"(FindWindowExA AOL Child "Welcome, Jo!" 0 0 "RICHCNTL")",
    R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
    R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "RICHCNTL")",
    R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Listbox")",
    R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Icon")",
    R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Static")",
};

// One member of the walk: its record's address, the name block read out
// of the client, the own name to compare it with, and the name added to
// the list unless it is the own name.
Lines MemberRead(int index, const char* added) {
  Lines lines = {
      R"(SendMessageA _AOL_Listbox "" LB_GETITEMDATA )" + std::to_string(index) + " 0",
      R"(ReadProcessMemory  "" @ 4)",
      R"(RtlMoveMemory  "" 0 4)",
      R"(ReadProcessMemory  "" @ 16)",
  };
  Append(lines, kScreenNameRead);
  if (added != nullptr) {
    lines.push_back(std::string(R"(SendMessageW ListBox "" LB_ADDSTRING 0 text ")") + added + "\"");
  }
  return lines;
}

}  // namespace

std::vector<std::string> trace_session::Expected() {
  Lines lines = kScreenNameRead;
  Append(lines, kChatRoomLookup);
  Append(lines, {
                    R"(GetWindowTextLengthA AOL Child "Town Square - Lobby 1" 0 0)",
                    R"(GetWindowTextA AOL Child "Town Square - Lobby 1" 22 0)",
                });
  Append(lines, kChatRoomLookup);
  Append(lines, {
                    R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "RICHCNTL")",
                    R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "RICHCNTL")",
                    R"(CreateMutexA  "" 0 0 "Local\Tolvenar.ChatPostingTurn")",
                    R"(WaitForSingleObject  "" 2000 0)",
                    R"(SendMessageA RICHCNTL "" WM_SETTEXT 0 text "hello")",
                    R"(SendMessageA RICHCNTL "hello" WM_CHAR 13 0)",
                    R"(ReleaseMutex  "" 0 0)",
                    R"(CloseHandle  "" @ 0)",
                });
  Append(lines, kChatRoomLookup);
  Append(lines, {
                    R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Listbox")",
                    R"(GetWindowThreadProcessId _AOL_Listbox "" 0 0)",
                    R"(OpenProcess  "" 983056 0)",
                    R"(SendMessageA _AOL_Listbox "" LB_GETCOUNT 0 zero16)",
                });
  // The own name, second in the room, is left out; the last two records
  // give the empty name.
  const char* const added[] = {"Jo Smith", nullptr, "ExactlySixteen16", "A Name Longer Th", "", ""};
  for (int i = 0; i < 6; ++i) Append(lines, MemberRead(i, added[i]));
  lines.push_back(R"(CloseHandle  "" @ 0)");
  return lines;
}
