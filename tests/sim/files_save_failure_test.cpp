// A save that fails part-way must leave the file it would replace as it
// was. The failure is real: the process may write only a few bytes to any
// file, so the new file's writes fail after the first ones.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "files/files.h"
#include "platform/forms/forms.h"
#include "platform/sim/sim.h"
#include "tests/common/files_fixture.h"

namespace tolvenar::testing {
namespace {

// Caps the size of every file the process writes, for its lifetime.
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);  // a failing write, no signal
    rlimit capped = saved_;
    capped.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &capped) == 0;
  }
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
  bool ok_ = false;
};

class SaveFailure : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    win::sim::Reset();
    form_.Show();
    for (int i = 0; i < 200; ++i) {
      form_.list.AddItem(u"entry number " + std::u16string(1, u'a' + i % 26));
    }
    form_.text.SetText(std::u16string(4000, u'x'));
  }
  void TearDown() override {
    form_.Unload();
    FilesTest::TearDown();
  }
  TestForm form_;
};

TEST_F(SaveFailure, AWriteThatFailsPartWayLeavesTheOldFileByteForByte) {
  const std::string old = "old first\r\nold second\r\n";
  PutFile(At("list.txt"), old);
  {
    FileSizeCap cap(64);
    ASSERT_TRUE(cap.ok());
    SaveList(PathText("list.txt"), form_.list);
    SaveTextBox(form_.text, PathText("list.txt"));
  }
  EXPECT_EQ(FileBytes(At("list.txt")), old);
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"list.txt"}));
}

TEST_F(SaveFailure, TheSameSaveSucceedsWithoutTheCap) {
  PutFile(At("list.txt"), "old\r\n");
  SaveList(PathText("list.txt"), form_.list);
  const std::string saved = FileBytes(At("list.txt"));
  EXPECT_EQ(saved.substr(0, 16), "entry number a\r\n");
  EXPECT_EQ(saved.size(), 200u * 16u);
}

}  // namespace
}  // namespace tolvenar::testing
