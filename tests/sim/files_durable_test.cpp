// A save puts the new file on the disk before it takes the old one's
// place: the calls a save makes, in order, and a flush that fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "platform/sim/sim.h"
#include "tests/common/files_fixture.h"

namespace tolvenar::testing {
namespace {

class DurableSave : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    win::sim::Reset();
    form_.Show();
    form_.first.AddItem(u"new");
  }
  void TearDown() override {
    win::sim::SetFileFlushFails(false);
    form_.Unload();
    FilesTest::TearDown();
  }
  ListForm form_;
};

std::vector<std::string> FileCalls() {
  std::vector<std::string> lines;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.routine == "CreateFileA" || call.routine == "WriteFile" ||
        call.routine == "FlushFileBuffers" || call.routine == "CloseHandle" ||
        call.routine == "MoveFileExA" || call.routine == "DeleteFileA") {
      // Without the handle's number, which is the desktop's to choose.
      lines.push_back(call.routine + " " +
                      (call.routine == "WriteFile"
                           ? std::to_string(call.lParam)
                           : call.routine == "CreateFileA" ||
                                     call.routine == "MoveFileExA"
                                 ? std::to_string(call.wParam)
                                 : std::string()) +
                      (call.text.empty() ? "" : " " + call.text));
    }
  }
  return lines;
}

TEST_F(DurableSave, WritesFlushesAndClosesTheNewFileBeforeTheMove) {
  PutFile(At("list.txt"), "old\r\n");
  const std::string target = Ansi(At("list.txt"));
  const std::string temporary = Ansi(At("list.t~0"));
  win::sim::StartCallRecord();
  SaveList(PathText("list.txt"), form_.first);
  win::sim::StopCallRecord();
  EXPECT_EQ(FileCalls(), (std::vector<std::string>{
      "CreateFileA 1 " + temporary,  // a new file only
      "WriteFile 5",
      "FlushFileBuffers ",
      "CloseHandle ",
      // Replacing, and on the disk before it returns.
      "MoveFileExA 9 " + temporary + " -> " + target,
  }));
  EXPECT_EQ(FileBytes(At("list.txt")), "new\r\n");
}

TEST_F(DurableSave, AFlushThatFailsLeavesTheOldFileAndNoLeftovers) {
  PutFile(At("list.txt"), "old\r\n");
  win::sim::SetFileFlushFails(true);
  SaveList(PathText("list.txt"), form_.first);
  form_.text.SetText(u"text");
  SaveTextBox(form_.text, PathText("list.txt"));
  EXPECT_EQ(FileBytes(At("list.txt")), "old\r\n");
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"list.txt"}));

  win::sim::SetFileFlushFails(false);
  SaveList(PathText("list.txt"), form_.first);
  EXPECT_EQ(FileBytes(At("list.txt")), "new\r\n");
}

// A temporary name already taken (by a file of the user's) is passed over
// and left as it was.
TEST_F(DurableSave, ATakenTemporaryNameIsLeftAlone) {
  PutFile(At("list.txt"), "old\r\n");
  PutFile(At("list.t~0"), "the user's\r\n");
  SaveList(PathText("list.txt"), form_.first);
  EXPECT_EQ(FileBytes(At("list.txt")), "new\r\n");
  EXPECT_EQ(FileBytes(At("list.t~0")), "the user's\r\n");
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"list.txt", "list.t~0"}));
}

}  // namespace
}  // namespace tolvenar::testing
