// ScrollText takes its lines in one pass. What it posts, and when, must be
// what it posted when it found every line afresh by its number, on texts
// of every kind of line break.
#include <gtest/gtest.h>

#include <random>

#include "chat/chat.h"
#include "chat/internal/text_lines.h"
#include "client/client.h"
#include "platform/ansi.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"
#include "text/text.h"

namespace tolvenar::testing {
namespace {

// Texts with CR, LF and CR LF mixed, empty lines, lines of fewer than 4
// and of more than 92 characters, and text outside the code page.
std::vector<std::u16string> VariedTexts() {
  std::vector<std::u16string> texts = {
      u"",
      u"abc",
      u"abcd",
      u"one\nline with a line feed",
      u"one line\r\ntwo line\r\nok\r\nfour line\r\nfive line",
      u"\r\n\r\n\r\n",
      u"\r",
      u"\n\r\n",
      u"cr only\rlf only\nboth\r\n\n\rend",
      u"a\r\nbb\r\nccc\r\ndddd\r\neeeee\r\n",
      std::u16string(100, u'x') + u"\r\n" + std::u16string(93, u'y') + u"\r" +
          std::u16string(92, u'z'),
      u"caf\u00e9 \u2603 snow\r\n\u2603\u2603\u2603\u2603",
  };
  // And random ones of those pieces.
  const std::u16string pieces[] = {
      u"\r", u"\n", u"\r\n", u"ab", u"long line ", std::u16string(95, u'w'), u"\u00e9"};
  std::mt19937 random(20240);
  for (int i = 0; i < 200; ++i) {
    std::u16string text;
    const int count = static_cast<int>(random() % 40);
    for (int k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
    texts.push_back(text);
  }
  return texts;
}

TEST(ScrollTextLines, EachLineIsWhatGetLineGivesForItsNumber) {
  for (const std::u16string& text : VariedTexts()) {
    std::vector<std::u16string> byNumber;
    for (std::int32_t j = 1; j <= CountLines(text); ++j) byNumber.push_back(GetLine(text, j));
    std::vector<std::u16string> inOnePass;
    chat::TextLines lines(text);
    for (std::u16string line; lines.Next(line);) inOnePass.push_back(line);
    EXPECT_EQ(inOnePass, byNumber) << ansi::FromUtf16(text);
  }
}

// How ScrollText went when each line was found by its number: the lines
// longer than 3 characters posted (cut to 92), each followed by a pause of
// a second, and a pause of 0 after every fourth line.
void ScrollTextByLineNumber(const std::u16string& text) {
  if (FindChatRoom() == 0 || text.empty()) return;
  const std::int32_t lines = CountLines(text);
  int counter = 1;
  for (std::int32_t j = 1; j <= lines; ++j) {
    std::u16string line = GetLine(text, j);
    if (line.size() > 3) {
      if (line.size() > 92) line.resize(92);
      SendChat(line);
      Pause(1);
    }
    if (++counter > 4) {
      counter = 1;
      Pause(0);
    }
  }
}

class ScrollTextPace : public SimDesktop {
 protected:
  // Every chat line the client got with its time, and the clock at the end.
  std::vector<std::string> Posted(void (*scroll)(const std::u16string&),
                                  const std::u16string& text) {
    SetUp();
    StartClient("default");
    // Start half way through a second: the pauses round their start.
    win::sim::RunUntil(win::sim::NowMs() + 1'700);
    const std::uint64_t start = win::sim::NowMs();
    scroll(text);
    std::vector<std::string> posted;
    for (const auto& entry : practice::Transcript()) {
      posted.push_back(std::to_string(entry.ms) + " " + entry.kind + " " + entry.text);
    }
    posted.push_back("took " + std::to_string(win::sim::NowMs() - start));
    TearDown();
    return posted;
  }
};

class ScrollTextPaceOf : public ScrollTextPace,
                         public ::testing::WithParamInterface<std::size_t> {};

// Each case plays both scrolls, each on a desktop of its own.
TEST_P(ScrollTextPaceOf, PostsTheSameLinesAtTheSameTimesAsLineByNumber) {
  const std::u16string text = VariedTexts().at(GetParam());
  EXPECT_EQ(Posted(ScrollText, text), Posted(ScrollTextByLineNumber, text))
      << ansi::FromUtf16(text);
}

// The first 40 texts: the fixed ones and enough random ones.
INSTANTIATE_TEST_SUITE_P(ScrollTextPace, ScrollTextPaceOf, ::testing::Range<std::size_t>(0, 40),
                         [](const auto& info) { return "Text" + std::to_string(info.param); });

// The cut at 92 never leaves half of a character outside the basic plane:
// the client would get a character that is not one.
TEST_F(SimDesktop, ScrollTextCutsALongLineBeforeACharacterItCannotKeepWhole) {
  StartClient("default");
  const std::u16string smile = u"\U0001F600";
  ScrollText(std::u16string(91, u'a') + smile + u"bbb\r\n" + std::u16string(90, u'c') + smile +
             u"dd");
  std::vector<std::string> posted;
  for (const auto& entry : practice::Transcript()) posted.push_back(entry.text);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0], std::string(91, 'a'));
  // Where the whole character fits, it is sent.
  EXPECT_EQ(posted[1], std::string(90, 'c') + ansi::FromUtf16(smile));
}

}  // namespace
}  // namespace tolvenar::testing
