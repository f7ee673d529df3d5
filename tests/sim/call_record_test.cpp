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

TEST_F(CallRecord, KeepsTheCallersCallsOnlyNotTheWindowSystemsOrOtherThreads) {
  StartClient("default");
  win::sim::StartCallRecord();
  // The keyword box's own handling (on the client's thread) sends messages
  // of its own; only the three the library sent are the library's.
  std::u16string keyword = u"News";
  GotoKeyword(keyword);
  win::sim::StopCallRecord();
  EXPECT_EQ(Described(), (std::vector<std::string>{
      R"(SendMessageA Edit "" WM_SETTEXT 0 text "News")",
      R"(SendMessageA Edit "News" WM_CHAR 32 0)",
      R"(SendMessageA Edit " News" WM_CHAR 13 0)",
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
