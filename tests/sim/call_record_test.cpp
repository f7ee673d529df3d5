// The call record: what the application thread's code sent, in order,
// with lParams told apart as values, zero cells and texts.
#include <gtest/gtest.h>

#include "client/calls.h"
#include "client/client.h"
#include "nav/nav.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

using CallRecord = SimDesktop;

std::vector<std::string> Described(const std::string& routine = "") {
  std::vector<std::string> lines;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (routine.empty() || call.routine == routine) {
      lines.push_back(win::sim::Describe(call));
    }
  }
  return lines;
}

TEST_F(CallRecord, TellsValuesZeroCellsAndTextsApart) {
  StartClient("default");
  const win::Hwnd list = calls::Child(FindChatRoom(), "_AOL_Listbox");
  win::sim::StartCallRecord();
  win::SendMessageA(list, win::LB_GETCOUNT, 0, 0);
  calls::SendWithZeroCell(list, win::LB_GETCOUNT, 0);
  calls::SendWithZeroCell16(list, win::LB_GETCOUNT, 0);
  std::u16string text = u"hello";
  calls::SendText(list, win::LB_ADDSTRING, 0, text);
  win::PostMessageA(list, win::WM_LBUTTONDOWN, 1, 0x00050007);
  win::sim::StopCallRecord();
  win::SendMessageA(list, win::LB_GETCOUNT, 0, 0);  // not recorded
  EXPECT_EQ(Described(), (std::vector<std::string>{
                             R"(SendMessageA _AOL_Listbox "" LB_GETCOUNT 0 0)",
                             R"(SendMessageA _AOL_Listbox "" LB_GETCOUNT 0 zero32)",
                             R"(SendMessageA _AOL_Listbox "" LB_GETCOUNT 0 zero16)",
                             R"(SendMessageA _AOL_Listbox "" LB_ADDSTRING 0 text "hello")",
                             R"(PostMessageA _AOL_Listbox "" WM_LBUTTONDOWN 1 327687)",
                         }));
}

TEST_F(CallRecord, TakesACellsWidthFromTheCallerNotFromTheBytesAroundIt) {
  StartClient("default");
  const win::Hwnd list = calls::Child(FindChatRoom(), "_AOL_Listbox");
  // Zeros of the caller's that were not passed as a cell are an address
  // like any other, whatever lies beside them.
  std::int32_t zeros[2] = {0, 0};
  win::sim::StartCallRecord();
  win::SendMessageA(list, win::LB_GETCOUNT, 0, reinterpret_cast<win::LParam>(&zeros[0]));
  {
    const std::int16_t cell[2] = {0, 0};
    const win::record::ZeroCellArgument declared(&cell[0], 2);
    win::SendMessageA(list, win::LB_GETCOUNT, 0, reinterpret_cast<win::LParam>(&cell[0]));
  }
  win::sim::StopCallRecord();
  const auto& calls = win::sim::RecordedCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].lParamKind, win::record::ParamKind::Value);
  EXPECT_EQ(calls[1].lParamKind, win::record::ParamKind::ZeroCell16);
}

TEST_F(CallRecord, KeepsTheCallersCallsOnlyNotTheWindowSystemsOrOtherThreads) {
  StartClient("default");
  win::sim::StartCallRecord();
  // The keyword box's own handling (on the client's thread) sends messages
  // of its own; only the lookups, the three messages the library sent and
  // the keyword box's turn around them are the library's.
  std::u16string keyword = u"News";
  GotoKeyword(keyword);
  win::sim::StopCallRecord();
  EXPECT_EQ(Described(), (std::vector<std::string>{
                             R"(FindWindowA  "" 0 0 "AOL Frame25")",
                             R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "MDIClient")",
                             R"(FindWindowExA AOL Frame25 "America  Online" 0 0 "AOL Toolbar")",
                             R"(FindWindowExA AOL Toolbar "" 0 0 "_AOL_Toolbar")",
                             R"(FindWindowExA _AOL_Toolbar "" 0 0 "_AOL_Combobox")",
                             R"(FindWindowExA _AOL_Combobox "" 0 0 "Edit")",
                             R"(CreateMutexA  "" 0 0 "Local\Tolvenar.KeywordBoxTurn")",
                             R"(WaitForSingleObject  "" 2000 0)",
                             R"(SendMessageA Edit "" WM_SETTEXT 0 text "News")",
                             R"(SendMessageA Edit "News" WM_CHAR 32 0)",
                             R"(SendMessageA Edit " News" WM_CHAR 13 0)", R"(ReleaseMutex  "" 0 0)",
                             R"(CloseHandle  "" 1879048192 0)",  // the desktop's first mutex handle
                         }));
  ASSERT_FALSE(practice::Transcript().empty());
  EXPECT_EQ(practice::Transcript().back().kind, "keyword");
  EXPECT_EQ(practice::Transcript().back().text, "News");
}

TEST_F(CallRecord, ListsNonMessageRoutinesWithTheirArguments) {
  StartClient("default");
  const win::Hwnd room = FindChatRoom();
  win::sim::StartCallRecord();
  UnhideWindow(room);
  win::SetCursorPos(12, 34);
  win::sim::StopCallRecord();
  EXPECT_EQ(Described(), (std::vector<std::string>{
                             R"(ShowWindow AOL Child "Town Square - Lobby 1" 5 0)",
                             R"(SetCursorPos  "" 12 34)",
                         }));
}

}  // namespace
}  // namespace tolvenar::testing
