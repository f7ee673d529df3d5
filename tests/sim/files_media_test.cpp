// Sounds and media, as the simulated desktop records them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "platform/sim/sim.h"
#include "tests/common/files_fixture.h"

namespace tolvenar::testing {
namespace {

class Media : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    win::sim::ClearSoundCalls();
    PutFile(At("ding.wav"), "RIFF....WAVE");
    PutFile(At("two words.mid"), "MThd");
  }
  static const std::vector<win::sim::SoundCall>& Calls() { return win::sim::SoundCalls(); }
};

TEST_F(Media, PlaySoundFilePlaysAsynchronouslyWithoutDefault) {
  std::u16string path = PathText("ding.wav");
  // Kept to show that the call leaves the caller's string unchanged.
  const std::u16string before = path;
  PlaySoundFile(path);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].routine, "sndPlaySoundA");
  EXPECT_EQ(Calls()[0].argument, Ansi(At("ding.wav")));
  EXPECT_EQ(Calls()[0].flags, win::SND_ASYNC | win::SND_NODEFAULT);
  EXPECT_TRUE(Calls()[0].played);
  EXPECT_EQ(path, before);
}

TEST_F(Media, NothingIsSentForAFileTheSearchDoesNotFind) {
  PutFile(At("hidden.wav"), "RIFF");
  HideFile(PathText("hidden.wav"));
  // The pattern is refused although ding.wav, in the same folder, matches it.
  for (const std::string name : {"missing.wav", "hidden.wav", "*.wav", ""}) {
    std::u16string path = name.empty() ? u"" : PathText(name);
    PlaySoundFile(path);
    PlayMedia(path);
    StopMedia(path);
  }
  EXPECT_TRUE(Calls().empty());
}

TEST_F(Media, AMediaPathWithASpaceIsSentQuotedAndPlays) {
  const std::string path = Ansi(At("two words.mid"));
  PlayMedia(PathText("two words.mid"));
  StopMedia(PathText("two words.mid"));
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].routine, "mciSendStringA");
  EXPECT_EQ(Calls()[0].argument, "play \"" + path + "\"");
  EXPECT_TRUE(Calls()[0].played);
  EXPECT_EQ(Calls()[1].argument, "stop \"" + path + "\"");
  // A stop command is recorded like a play command but starts nothing, so played is false.
  EXPECT_FALSE(Calls()[1].played);
}

TEST_F(Media, UnquotedThePathWouldBeSplitAtItsSpace) {
  const std::string command = "play " + Ansi(At("two words.mid"));
  // mciSendStringA returns 0 for success, so a nonzero result is an error; the failed call is
  // still recorded.
  EXPECT_NE(win::mciSendStringA(command.c_str(), nullptr, 0, 0), 0u);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_FALSE(Calls()[0].played);
}

TEST_F(Media, AMediaPathHoldingAQuoteIsNotSent) {
  // The quote would close the path's word and let the rest add words.
  PutFile(At("a\" wait.mid"), "MThd");
  // The file is there and can be found, so the silence below comes from the quote and not from a
  // missing file.
  ASSERT_EQ(FileExists(PathText("a\" wait.mid")), -1);
  PlayMedia(PathText("a\" wait.mid"));
  StopMedia(PathText("a\" wait.mid"));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(Media, AFileThatCannotBeOpenedGivesNoSound) {
  EXPECT_EQ(
      win::sndPlaySoundA(Ansi(At("missing.wav")).c_str(), win::SND_ASYNC | win::SND_NODEFAULT), 0);
  EXPECT_NE(
      win::mciSendStringA(("play \"" + Ansi(At("missing.mid")) + "\"").c_str(), nullptr, 0, 0), 0u);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_FALSE(Calls()[0].played);
  EXPECT_FALSE(Calls()[1].played);
}

}  // namespace
}  // namespace tolvenar::testing
