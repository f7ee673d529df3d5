// Finding, reading and answering the instant message window.
#include <gtest/gtest.h>

#include "client/client.h"
#include "im/im.h"
#include "platform/forms/forms.h"
#include "tests/sim/im_fixture.h"

namespace tolvenar::testing {
namespace {

class ImWindow : public ImDesktop {
 protected:
  // The client with these conversations open, in child order.
  void StartWith(std::vector<practice::IncomingIm> incoming) {
    StartIm([&](practice::Scenario& s) { s.im.incoming = std::move(incoming); });
  }
  void StartWithCaptions(const std::vector<std::string>& captions) {
    std::vector<practice::IncomingIm> incoming;
    for (const std::string& caption : captions) {
      incoming.push_back({caption, "Bob", {"hi"}, 10});
    }
    StartWith(incoming);
  }
  // Replaces the found window's transcript text as the client holds it.
  void SetTranscript(const std::string& text) {
    const win::Hwnd box = win::FindWindowExA(FindImWindow(), 0, "RICHCNTL", nullptr);
    ASSERT_NE(box, 0u);
    win::sim::RunOnThread(client_, [&] { win::SetWindowTextA(box, text.c_str()); });
  }
  void Restart() {
    win::sim::RunOnThread(client_, [] { practice::Stop(); });
  }
};

std::string Caption(win::Hwnd window) {
  char buffer[256] = {};
  // The return value is the number of characters copied, at most 255 here, and 0 for an empty
  // caption or a failure. Both of those give an empty string.
  const std::int32_t n = win::GetWindowTextA(window, buffer, sizeof buffer);
  return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

TEST_F(ImWindow, ThePhraseWithCaseAtCharacterOneTwoOrThree) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Instant Message From: Bob", true},
      {">Instant Message From: Bob", true},
      {">>Instant Message From: Bob", true},
      {">>>Instant Message From: Bob", false},
      {"ab >Instant Message", false},  // character 5
      {"Send Instant Message", false},
      {"instant message from: bob", false},
      {"Instant Messag", false},
  };
  // The phrase may start at character 1, 2 or 3. Three leading marks push it to character 4, one
  // too far, and the comparison is sensitive to case.
  for (const auto& [caption, qualifies] : cases) {
    StartWithCaptions({caption});
    const win::Hwnd found = FindImWindow();
    EXPECT_EQ(found != 0, qualifies) << caption;
    if (found != 0) {
      EXPECT_EQ(Caption(found), caption);
    }
    Restart();
  }
  StartIm([](practice::Scenario& s) { s.im.incoming.clear(); });
  EXPECT_EQ(FindImWindow(), 0u);
}

TEST_F(ImWindow, TheFrontOfTwoQualifyingWindowsBehindDecoys) {
  StartWithCaptions({"Send Instant Message", "ab >Instant Message", ">Instant Message From: Amy",
                     "Instant Message From: Bob"});
  EXPECT_EQ(Caption(FindImWindow()), ">Instant Message From: Amy");
  EXPECT_EQ(GetImSender(), u"Amy");
}

TEST_F(ImWindow, TheSenderIsBehindTheColonLessOneCharacter) {
  const std::vector<std::pair<std::string, std::u16string>> cases = {
      {"Instant Message From: Bob", u"Bob"},
      {"Instant Message From:Bob", u"ob"},
      {"Instant Message", u""},         // no colon
      {"Instant Message From: ", u""},  // colon second-to-last
      {"Instant Message From:", u""},   // colon last: nothing to take
      {"Instant Message: a: b", u"a: b"},
  };
  for (const auto& [caption, sender] : cases) {
    StartWithCaptions({caption});
    EXPECT_EQ(GetImSender(), sender) << caption;
    Restart();
  }
  StartWithCaptions({});
  EXPECT_EQ(GetImSender(), u"");
}

TEST_F(ImWindow, TheLastMessageIsWhatFollowsTheLastTab) {
  // What follows the last tab loses one character at each end. " see you" with its closing return
  // becomes "see you", while " x" has just two characters and leaves nothing.
  const std::vector<std::pair<std::string, std::u16string>> cases = {
      {"Bob:\t hi\rBob:\t see you\r", u"see you"},
      {"Bob:\t see you\r\ntomorrow\nthen\r", u"see you\r\ntomorrow\nthen"},
      {"[see you]", u"see you"},  // no tab: less the first and last character
      {"Bob:\t x", u""},
      {"Bob:\t", u""},
      {"Bob:\t\t", u""},
      {"a", u""},
      {"", u""},
  };
  StartWith({{"Instant Message From: Bob", "Bob", {"hi"}, 10}});
  for (const auto& [transcript, last] : cases) {
    SetTranscript(transcript);
    // Widening byte by byte is enough here because the transcripts in the table are plain ASCII.
    EXPECT_EQ(GetImText(), std::u16string(transcript.begin(), transcript.end()));
    EXPECT_EQ(GetLastImMessage(), last) << transcript;
  }
}

TEST_F(ImWindow, TheClientsLayoutGivesTheLastMessageWithoutAWindowNothing) {
  StartWith({{"Instant Message From: Bob", "Bob", {"hi there", "see you"}, 10}});
  EXPECT_EQ(GetImText(), u"Bob:\t hi there\rBob:\t see you\r");
  EXPECT_EQ(GetLastImMessage(), u"see you");
  Restart();
  StartWithCaptions({"Buddy List"});
  EXPECT_EQ(GetImText(), u"");
  EXPECT_EQ(GetLastImMessage(), u"");
}

TEST_F(ImWindow, AnAnswerIsWrittenAndItsIconClickedEmptyOrNot) {
  StartWith({{"Instant Message From: Bob", "Bob", {"hi"}, 12}});
  const win::Hwnd window = FindImWindow();
  const win::Hwnd transcript = win::FindWindowExA(window, 0, "RICHCNTL", nullptr);
  const win::Hwnd reply = win::FindWindowExA(window, transcript, "RICHCNTL", nullptr);
  win::sim::StartCallRecord();
  std::u16string answer = u"Caf\u00e9 \u2603";
  AnswerIm(answer);
  win::sim::StopCallRecord();
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            R"(SendMessageA RICHCNTL "" WM_SETTEXT 0 text "Caf)"
                            "\xe9"
                            R"( ?")",
                            R"(SendMessageA _AOL_Icon "Icon 9" WM_LBUTTONDOWN 0 zero32)",
                            R"(SendMessageA _AOL_Icon "Icon 9" WM_LBUTTONUP 0 zero32)",
                        }));
  EXPECT_EQ(answer, u"Caf\u00e9 ?");
  // An empty answer empties what the box held and still clicks.
  win::sim::RunOnThread(client_, [&] { win::SetWindowTextA(reply, "draft"); });
  std::u16string empty;
  AnswerIm(empty);
  EXPECT_EQ(TranscriptLines(),
            (std::vector<std::string>{"reply|Instant Message From: Bob|Caf\xe9 ?",
                                      "reply|Instant Message From: Bob|"}));
  EXPECT_EQ(GetText(transcript), u"Bob:\t hi\rJo:\t Caf\u00e9 ?\rJo:\t \r");
}

TEST_F(ImWindow, AnAnswerWaitsForNothingAndNeedsNoIcon) {
  StartWith({{"Instant Message From: Bob", "Bob", {"hi"}, 5}});
  const std::uint64_t start = win::sim::NowMs();
  win::sim::StartCallRecord();
  std::u16string answer = u"ok";
  AnswerIm(answer);
  win::sim::StopCallRecord();
  EXPECT_LE(win::sim::NowMs() - start, forms::kIdleWaitMs);  // one event step
  // Nothing is tested: the click goes to no window, where it does nothing.
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{R"(SendMessageA RICHCNTL "" WM_SETTEXT 0 text "ok")",
                                      R"(SendMessageA  "" WM_LBUTTONDOWN 0 zero32)",
                                      R"(SendMessageA  "" WM_LBUTTONUP 0 zero32)"}));
  EXPECT_TRUE(TranscriptLines().empty());
}

TEST_F(ImWindow, NoAnswerWithoutAWindow) {
  StartWithCaptions({"Send Instant Message", "Buddy List"});
  win::sim::StartCallRecord();
  std::u16string answer = u"hello";
  AnswerIm(answer);
  win::sim::StopCallRecord();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_TRUE(TranscriptLines().empty());
}

}  // namespace
}  // namespace tolvenar::testing
