#include "sessions/trace_session.h"

#include "chat/chat.h"
#include "client/client.h"
#include "platform/call_record.h"
#include "sessions/chat_form.h"

namespace trace_session {
namespace {

// Routines whose wParam is a handle or an address.
bool NamesAHandle(const std::string& routine) {
  for (const char* r : {"ReadProcessMemory", "WriteProcessMemory", "CloseHandle",
                        "ReadFile", "WriteFile", "FlushFileBuffers"}) {
    if (routine == r) return true;
  }
  return false;
}

std::string Comparable(const win::record::Call& call) {
  if (!NamesAHandle(call.routine)) return win::record::Describe(call);
  win::record::Call shown = call;
  shown.wParam = 0;
  std::string line = win::record::Describe(shown);
  // The routine, the empty class and caption, then the wParam's place.
  const std::string place = "\"\" 0";
  const std::size_t at = line.find(place);
  if (at != std::string::npos) line.replace(at, place.size(), "\"\" @");
  return line;
}

}  // namespace

std::vector<std::string> Run() {
  chat_form::MembersForm form;
  form.Show();
  std::vector<std::string> lines;
  win::record::SetObserver(
      [&](const win::record::Call& call) { lines.push_back(Comparable(call)); });
  tolvenar::GetScreenName();
  tolvenar::GetCaption(tolvenar::FindChatRoom());
  std::u16string line = u"hello";
  tolvenar::SendChat(line);
  tolvenar::ListChatMembers(form.List1, 0);
  win::record::SetObserver({});
  return lines;
}

}  // namespace trace_session


std::vector<std::string> trace_session::Expected() {
  return {
      R"(FindWindowA  "" 0 0 "AOL Frame25")",
      R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "MDIClient")",
      R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
      R"(GetWindowTextLengthA AOL Child "Welcome, Jo!" 0 0)",
      R"(GetWindowTextA AOL Child "Welcome, Jo!" 13 0)",
      R"(FindWindowA  "" 0 0 "AOL Frame25")",
      R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "MDIClient")",
      R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
      R"(FindWindowExA AOL Child "Welcome, Jo!" 0 0 "RICHCNTL")",
      R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "RICHCNTL")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Listbox")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Icon")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Static")",
      R"(GetWindowTextLengthA AOL Child "Town Square - Lobby 1" 0 0)",
      R"(GetWindowTextA AOL Child "Town Square - Lobby 1" 22 0)",
      R"(FindWindowA  "" 0 0 "AOL Frame25")",
      R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "MDIClient")",
      R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
      R"(FindWindowExA AOL Child "Welcome, Jo!" 0 0 "RICHCNTL")",
      R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "RICHCNTL")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Listbox")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Icon")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Static")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "RICHCNTL")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "RICHCNTL")",
      R"(CreateMutexA  "" 0 0 "Local\Tolvenar.ChatPostingTurn")",
      R"(WaitForSingleObject  "" 2000 0)",
      R"(SendMessageA RICHCNTL "" WM_SETTEXT 0 text "hello")",
      R"(SendMessageA RICHCNTL "hello" WM_CHAR 13 0)",
      R"(ReleaseMutex  "" 0 0)",
      R"(CloseHandle  "" @ 0)",
      R"(FindWindowA  "" 0 0 "AOL Frame25")",
      R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "MDIClient")",
      R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
      R"(FindWindowExA AOL Child "Welcome, Jo!" 0 0 "RICHCNTL")",
      R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "RICHCNTL")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Listbox")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Icon")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Static")",
      R"(FindWindowExA AOL Child "Town Square - Lobby 1" 0 0 "_AOL_Listbox")",
      R"(GetWindowThreadProcessId _AOL_Listbox "" 0 0)",
      R"(OpenProcess  "" 983056 0)",
      R"(SendMessageA _AOL_Listbox "" LB_GETCOUNT 0 zero16)",
      R"(SendMessageA _AOL_Listbox "" LB_GETITEMDATA 0 0)",
      R"(ReadProcessMemory  "" @ 4)",
      R"(RtlMoveMemory  "" 0 4)",
      R"(ReadProcessMemory  "" @ 16)",
      R"(FindWindowA  "" 0 0 "AOL Frame25")",
      R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "MDIClient")",
      R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
      R"(GetWindowTextLengthA AOL Child "Welcome, Jo!" 0 0)",
      R"(GetWindowTextA AOL Child "Welcome, Jo!" 13 0)",
      R"(SendMessageW ListBox "" LB_ADDSTRING 0 text "Jo Smith")",
      R"(SendMessageA _AOL_Listbox "" LB_GETITEMDATA 1 0)",
      R"(ReadProcessMemory  "" @ 4)",
      R"(RtlMoveMemory  "" 0 4)",
      R"(ReadProcessMemory  "" @ 16)",
      R"(FindWindowA  "" 0 0 "AOL Frame25")",
      R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "MDIClient")",
      R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
      R"(GetWindowTextLengthA AOL Child "Welcome, Jo!" 0 0)",
      R"(GetWindowTextA AOL Child "Welcome, Jo!" 13 0)",
      R"(SendMessageA _AOL_Listbox "" LB_GETITEMDATA 2 0)",
      R"(ReadProcessMemory  "" @ 4)",
      R"(RtlMoveMemory  "" 0 4)",
      R"(ReadProcessMemory  "" @ 16)",
      R"(FindWindowA  "" 0 0 "AOL Frame25")",
      R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "MDIClient")",
      R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
      R"(GetWindowTextLengthA AOL Child "Welcome, Jo!" 0 0)",
      R"(GetWindowTextA AOL Child "Welcome, Jo!" 13 0)",
      R"(SendMessageW ListBox "" LB_ADDSTRING 0 text "ExactlySixteen16")",
      R"(SendMessageA _AOL_Listbox "" LB_GETITEMDATA 3 0)",
      R"(ReadProcessMemory  "" @ 4)",
      R"(RtlMoveMemory  "" 0 4)",
      R"(ReadProcessMemory  "" @ 16)",
      R"(FindWindowA  "" 0 0 "AOL Frame25")",
      R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "MDIClient")",
      R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
      R"(GetWindowTextLengthA AOL Child "Welcome, Jo!" 0 0)",
      R"(GetWindowTextA AOL Child "Welcome, Jo!" 13 0)",
      R"(SendMessageW ListBox "" LB_ADDSTRING 0 text "A Name Longer Th")",
      R"(SendMessageA _AOL_Listbox "" LB_GETITEMDATA 4 0)",
      R"(ReadProcessMemory  "" @ 4)",
      R"(RtlMoveMemory  "" 0 4)",
      R"(ReadProcessMemory  "" @ 16)",
      R"(FindWindowA  "" 0 0 "AOL Frame25")",
      R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "MDIClient")",
      R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
      R"(GetWindowTextLengthA AOL Child "Welcome, Jo!" 0 0)",
      R"(GetWindowTextA AOL Child "Welcome, Jo!" 13 0)",
      R"(SendMessageW ListBox "" LB_ADDSTRING 0 text "")",
      R"(SendMessageA _AOL_Listbox "" LB_GETITEMDATA 5 0)",
      R"(ReadProcessMemory  "" @ 4)",
      R"(RtlMoveMemory  "" 0 4)",
      R"(ReadProcessMemory  "" @ 16)",
      R"(FindWindowA  "" 0 0 "AOL Frame25")",
      R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "MDIClient")",
      R"(FindWindowExA MDIClient "" 0 0 "AOL Child")",
      R"(GetWindowTextLengthA AOL Child "Welcome, Jo!" 0 0)",
      R"(GetWindowTextA AOL Child "Welcome, Jo!" 13 0)",
      R"(SendMessageW ListBox "" LB_ADDSTRING 0 text "")",
      R"(CloseHandle  "" @ 0)",
  };
}
