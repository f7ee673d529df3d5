// A save puts the new file on the disk before it takes the old one's
// place: the calls a save makes, in order, and a flush that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "client/outcome.h"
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
    form_.list.AddItem(u"new");
  }
  void TearDown() override {
    win::sim::SetFileFlushFails(false);
    form_.Unload();
    FilesTest::TearDown();
  }
  TestForm form_;
};

std::vector<std::string> FileCalls() {
  std::vector<std::string> lines;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.routine == "CreateFileA" || call.routine == "WriteFile" ||
        call.routine == "FlushFileBuffers" || call.routine == "CloseHandle" ||
        call.routine == "MoveFileExA" || call.routine == "DeleteFileA") {
      // Without the handle's number, which is the desktop's to choose.
      lines.push_back(call.routine + " " +
                      (call.routine == "WriteFile" ? std::to_string(call.lParam)
                       : call.routine == "CreateFileA" || call.routine == "MoveFileExA"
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
  win::sim::StartCallRecord();
  SaveList(PathText("list.txt"), form_.list);
  win::sim::StopCallRecord();
  // The new file's name: the target's, "~", a mark of eight hex digits.
  const std::vector<std::string> calls = FileCalls();
  ASSERT_FALSE(calls.empty());
  const std::string prefix = "CreateFileA 1 " + target + "~";
  ASSERT_EQ(calls[0].rfind(prefix, 0), 0u) << calls[0];
  const std::string temporary = calls[0].substr(prefix.size() - target.size() - 1);
  EXPECT_TRUE(std::regex_match(temporary.substr(target.size()), std::regex("~[0-9a-f]{8}\\.tmp")))
      << temporary;
  EXPECT_EQ(calls, (std::vector<std::string>{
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
  SaveList(PathText("list.txt"), form_.list);
  form_.text.SetText(u"text");
  SaveTextBox(form_.text, PathText("list.txt"));
  EXPECT_EQ(FileBytes(At("list.txt")), "old\r\n");
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"list.txt"}));

  EXPECT_EQ(LastOutcome(), Outcome::FileError);
  EXPECT_EQ(LastOutcomeReason(), "The system cannot write to the specified device.");

  win::sim::SetFileFlushFails(false);
  SaveList(PathText("list.txt"), form_.list);
  EXPECT_EQ(FileBytes(At("list.txt")), "new\r\n");
  EXPECT_EQ(LastOutcome(), Outcome::Done);
}

// A settings write is as whole as a list save: the profile routine edits a
// copy, which is flushed before it takes the file's place.
TEST_F(DurableSave, ASettingsWriteThatCannotFlushLeavesTheOldFileAndNoLeftovers) {
  const std::string old = "[Main]\r\nREASON=lunch\r\n";
  PutFile(At("s.ini"), old);
  win::sim::SetFileFlushFails(true);
  WriteSetting(u"Main", u"Reason", u"tea", PathText("s.ini"));
  WriteSetting(u"Main", u"Greeting", u"\u041F\u0440\u0438\u0432\u0435\u0442", PathText("s.ini"));
  EXPECT_EQ(LastOutcome(), Outcome::FileError);
  EXPECT_EQ(FileBytes(At("s.ini")), old);
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"s.ini"}));

  win::sim::SetFileFlushFails(false);
  win::sim::StartCallRecord();
  WriteSetting(u"Main", u"Reason", u"tea", PathText("s.ini"));
  win::sim::StopCallRecord();
  EXPECT_EQ(LastOutcome(), Outcome::Done);
  EXPECT_EQ(FileBytes(At("s.ini")), "[Main]\r\nREASON=tea\r\n");
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"s.ini"}));
  // The file is read; the copy is made new, flushed once with the old
  // bytes and once after the profile routine wrote it, and only then moved
  // into place.
  std::vector<std::string> routines;
  for (const std::string& call : FileCalls()) routines.push_back(call.substr(0, call.find(' ')));
  EXPECT_EQ(routines,
            (std::vector<std::string>{"CreateFileA", "CloseHandle", "CreateFileA", "WriteFile",
                                      "FlushFileBuffers", "CloseHandle", "CreateFileA", "WriteFile",
                                      "FlushFileBuffers", "CloseHandle", "MoveFileExA"}));
}

// However many names beside the file are taken, a save finds one.
TEST_F(DurableSave, TakenNamesBesideTheFileDoNotStopASave) {
  PutFile(At("list.txt"), "old\r\n");
  for (int i = 0; i < 100; ++i) PutFile(At("list.t~" + std::to_string(i)), "x");
  SaveList(PathText("list.txt"), form_.list);
  EXPECT_EQ(FileBytes(At("list.txt")), "new\r\n");
  EXPECT_EQ(LastOutcome(), Outcome::Done);
  EXPECT_EQ(Listing(folder_).size(), 101u);
}

// A name a temporary could take that is already taken (by a file of the
// user's) is passed over and left as it was; so is a look-alike that is no
// temporary of this file. What a save killed part-way left is removed by
// the next save of the file.
TEST_F(DurableSave, TheNextSaveRemovesWhatAKilledSaveLeftAndNothingElse) {
  PutFile(At("list.txt"), "old\r\n");
  const std::vector<std::string> kept = {"list.txt~1234.tmp", "list.txt~0123456789.tmp",
                                         "list.txt~0123456g.tmp", "other.txt~01234567.tmp",
                                         "list.t~0"};
  for (const std::string& name : kept) PutFile(At(name), "the user's\r\n");
  PutFile(At("list.txt~0badf00d.tmp"), "half a sa");
  PutFile(At("LIST.TXT~DEADBEEF.TMP"), "half a sa");
  SaveList(PathText("list.txt"), form_.list);
  EXPECT_EQ(FileBytes(At("list.txt")), "new\r\n");
  std::vector<std::string> expected = kept;
  expected.push_back("list.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listing(folder_), expected);
}

}  // namespace
}  // namespace tolvenar::testing
