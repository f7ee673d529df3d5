// The member list read out of the client's memory: which names are kept,
// what a failing step gives, and the walk's calls in order.
#include <gtest/gtest.h>

#include "chat/chat.h"
#include "client/calls.h"
#include "client/client.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"
#include "tests/support/form.h"

namespace tolvenar::testing {
namespace {

class ChatMembers : public SimDesktop {
 protected:
  void SetUp() override {
    SimDesktop::SetUp();
    form_.Show();
  }
  TestForm form_;
};

TEST_F(ChatMembers, OnlyTheFlagMinusOneKeepsTheOwnName) {
  const struct {
    std::int16_t flag;
    const char* expected;
  } cases[] = {
      {0, "[Guide Tolvenar][Practice Pal]"},
      {-1, "[Jo][Guide Tolvenar][Practice Pal]"},
      {1, "[Guide Tolvenar][Practice Pal]"},
  };
  StartClient("default", "Jo");
  for (const auto& c : cases) {
    form_.list.Clear();
    ListChatMembers(form_.list, c.flag);
    EXPECT_EQ(Entries(form_.list), c.expected) << "flag " << c.flag;
  }
}

// As on Windows, a read that runs into an unreadable page copies what it
// can and fails; the walk's steps make a failed read the empty name, not
// the part that came.
TEST_F(ChatMembers, ANameRunningIntoAnUnreadablePageIsTheEmptyName) {
  StartClient("member-name-into-unreadable-page", "Jo");
  ListChatMembers(form_.list, 0);
  EXPECT_EQ(Entries(form_.list), "[Jo Smith][][Practice Pal]");
}

TEST_F(ChatMembers, NamesAreAppendedAfterWhatTheBoxHolds) {
  StartClient("default", "Jo");
  form_.list.AddItem(u"Earlier");
  ListChatMembers(form_.list, 0);
  ListChatMembers(form_.list, 0);
  EXPECT_EQ(Entries(form_.list),
            "[Earlier][Guide Tolvenar][Practice Pal][Guide Tolvenar][Practice Pal]");
}

TEST_F(ChatMembers, ARefusedOpenReadsNothingButTheComboStillShowsItsFirstEntry) {
  StartClient("default", "Jo");
  win::sim::RefuseProcessOpen(win::sim::ProcessOf(client_));
  form_.combo.AddItem(u"Earlier");
  form_.combo.AddItem(u"Later");
  ListChatMembersToCombo(form_.combo, -1);
  ListChatMembers(form_.list, -1);
  EXPECT_EQ(Entries(form_.combo), "[Earlier][Later]");
  EXPECT_EQ(form_.combo.Text(), u"Earlier");
  EXPECT_EQ(form_.list.ListCount(), 0);
  EXPECT_EQ(CountChatMembers(), 3);  // the count does not need the process
}

TEST_F(ChatMembers, WithoutARoomNothingHappens) {
  StartClient("no-room", "Jo");
  ListChatMembersToCombo(form_.combo, -1);
  EXPECT_EQ(CountChatMembers(), 0);
  EXPECT_EQ(form_.combo.ListCount(), 0);
  EXPECT_EQ(form_.combo.Text(), u"Combo1");
}

TEST_F(ChatMembers, WithoutARoomTheComboKeepsItsText) {
  StartClient("no-room", "Jo");
  form_.combo.AddItem(u"Earlier");
  form_.combo.AddItem(u"Later");
  form_.combo.SetText(u"typed by the user");
  ListChatMembersToCombo(form_.combo, -1);
  EXPECT_EQ(Entries(form_.combo), "[Earlier][Later]");
  EXPECT_EQ(form_.combo.Text(), u"typed by the user");
}

// One row a call: the walk's own, with the addresses told relative to the
// entry's record and its name block.
TEST_F(ChatMembers, TheWalkReadsRecordThenNameBlockForEachEntry) {
  StartClient("default", "Jo");
  const win::Hwnd list = calls::Child(FindChatRoom(), "_AOL_Listbox");
  std::vector<win::Address> records;
  std::vector<win::Address> blocks;
  for (int i = 0; i < 3; ++i) {
    const auto record = static_cast<win::Address>(
        win::SendMessageA(list, win::LB_GETITEMDATA, static_cast<win::WParam>(i), 0));
    win::Address block = 0;
    win::sim::RunOnThread(client_, [&] {
      win::ReadProcessMemory(win::GetCurrentProcess(), record + 24, &block, 4, nullptr);
    });
    records.push_back(record);
    blocks.push_back(block);
  }
  win::sim::StartCallRecord();
  ListChatMembers(form_.list, -1);
  win::sim::StopCallRecord();

  std::vector<std::string> rows;
  for (const auto& call : win::sim::RecordedCalls()) {
    std::string row = call.routine;
    if (call.routine == "ReadProcessMemory") {
      for (int i = 0; i < 3; ++i) {
        if (call.wParam == records[i] + 24) row += " record" + std::to_string(i) + "+24";
        if (call.wParam == blocks[i] + 6) row += " block" + std::to_string(i) + "+6";
      }
      row += " " + std::to_string(call.lParam);
    } else if (call.routine == "SendMessageA" && call.className == "_AOL_Listbox") {
      row = win::sim::Describe(call);
    } else if (call.routine == "OpenProcess") {
      row += " " + std::to_string(call.wParam) + " " + std::to_string(call.lParam);
    } else if (call.routine == "RtlMoveMemory") {
      row += " " + std::to_string(call.lParam);
    } else if (call.routine != "GetWindowThreadProcessId" && call.routine != "CloseHandle") {
      continue;  // the screen name's caption reads, and the form's own box
    }
    rows.push_back(row);
  }
  std::vector<std::string> expected = {
      "GetWindowThreadProcessId",
      "OpenProcess 983056 0",  // STANDARD_RIGHTS_REQUIRED | PROCESS_VM_READ
      R"(SendMessageA _AOL_Listbox "" LB_GETCOUNT 0 zero16)",
  };
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    expected.push_back("SendMessageA _AOL_Listbox \"\" LB_GETITEMDATA " + n + " 0");
    expected.push_back("ReadProcessMemory record" + n + "+24 4");
    expected.push_back("RtlMoveMemory 4");
    expected.push_back("ReadProcessMemory block" + n + "+6 16");
  }
  expected.push_back("CloseHandle");
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(Entries(form_.list), "[Jo][Guide Tolvenar][Practice Pal]");
}

TEST_F(ChatMembers, TheScreenNameIsAskedAgainForEveryEntry) {
  StartClient("default", "Jo");
  win::sim::StartCallRecord();
  ListChatMembers(form_.list, 0);
  win::sim::StopCallRecord();
  int welcomeReads = 0;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.routine == "GetWindowTextA" && call.caption == "Welcome, Jo!") ++welcomeReads;
  }
  EXPECT_EQ(welcomeReads, 3);
}

}  // namespace
}  // namespace tolvenar::testing
