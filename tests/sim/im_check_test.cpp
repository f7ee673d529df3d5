// Asking the client whether a member can receive an instant message.
#include <gtest/gtest.h>

#include "im/im.h"
#include "tests/sim/im_fixture.h"
#include "tests/support/case_names.h"

namespace tolvenar::testing {
namespace {

using ImAvailability = ImDesktop;

TEST_F(ImAvailability, MessagesOfACheckAndTheAnswerItRead) {
  StartIm();
  win::sim::StartCallRecord();
  EXPECT_EQ(CheckImAvailable(u"Bob"), -1);
  win::sim::StopCallRecord();
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            R"(SendMessageA Edit "" WM_SETTEXT 0 text "aol://9293:Bob")",
                            R"(SendMessageA Edit "aol://9293:Bob" WM_CHAR 32 0)",
                            R"(SendMessageA Edit " aol://9293:Bob" WM_CHAR 13 0)",
                            R"(SendMessageA _AOL_Icon "Icon 10" WM_LBUTTONDOWN 0 zero32)",
                            R"(SendMessageA _AOL_Icon "Icon 10" WM_LBUTTONUP 0 zero32)",
                            R"(SendMessageA Button "OK" WM_KEYDOWN 32 zero32)",
                            R"(SendMessageA Button "OK" WM_KEYUP 32 zero32)",
                            R"(PostMessageA AOL Child "Send Instant Message" WM_CLOSE 0 0)",
                        }));
  // The answer was read from the dialog's second Static, length first.
  const win::sim::Call* lastRead = nullptr;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.message == win::WM_GETTEXTLENGTH) lastRead = &call;
  }
  ASSERT_NE(lastRead, nullptr);
  EXPECT_EQ(lastRead->className, "Static");
  EXPECT_EQ(lastRead->caption, "Bob is online and able to receive Instant Messages.");
  EXPECT_EQ(lastRead->lParamKind, win::sim::ParamKind::ZeroCell32);
  EXPECT_EQ(Dialog(), 0u);  // the keys were sent: handled when it returned
  Settle();
  EXPECT_EQ(SendWindow(), 0u);
  EXPECT_FALSE(LastWaitTimedOut());
  EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{"keyword||aol://9293:Bob", "dialog||OK"}));
}

struct ImAvailabilityAnswerCase {
  std::string answer;  // "" : the client's own for Bob and for Zed
  std::u16string member;
  std::int16_t result;
};

const ImAvailabilityAnswerCase kImAvailabilityAnswerCases[] = {
    {"", u"Bob", -1},
    {"", u"Zed", 0},
    {"Bob is online and able to receive Instant Messages.", u"Zed", -1},
    {"BOB IS ONLINE AND ABLE TO RECEIVE INSTANT MESSAGES.", u"Bob", 0},
    {"is online and able to receive", u"Bob", -1},
    {"Bob is online and able to rec", u"Bob", 0},
};

class ImAvailabilityAnswer : public ImAvailability,
                             public ::testing::WithParamInterface<ImAvailabilityAnswerCase> {};

TEST_P(ImAvailabilityAnswer, ThePhraseAnywhereWithCaseDecides) {
  const ImAvailabilityAnswerCase& c = GetParam();
  StartIm([&](practice::Scenario& s) { s.im.answerText = c.answer; });
  EXPECT_EQ(CheckImAvailable(c.member), c.result) << c.answer;
  Settle();
  EXPECT_EQ(SendWindow(), 0u);
  EXPECT_EQ(Dialog(), 0u);
  win::sim::RunOnThread(client_, [] { practice::Stop(); });
}

INSTANTIATE_TEST_SUITE_P(ImAvailability, ImAvailabilityAnswer,
                         ::testing::ValuesIn(kImAvailabilityAnswerCases), [](const auto& info) {
                           return (info.param.answer.empty() ? std::string("ClientsOwn")
                                                             : CaseName(info.param.answer)) +
                                  "For" + CaseName(info.param.member);
                         });

TEST_F(ImAvailability, AFifteenCharacterAnswerIsReadUntilItGrows) {
  // The dialog opens with "Please wait ..." (15 characters); the answer
  // comes 5 s later.
  StartIm([](practice::Scenario& s) { s.im.answerDelayMs = 5'000; });
  const std::uint64_t start = win::sim::NowMs();
  EXPECT_EQ(CheckImAvailable(u"Bob"), -1);
  // Returning sooner would mean that the placeholder had been taken for the answer, which would
  // give 0 for a member who is online.
  EXPECT_GE(win::sim::NowMs() - start, 5'000u);
}

TEST_F(ImAvailability, ASendWindowWithMoreThanTenIconsUsesTheTenth) {
  StartIm([](practice::Scenario& s) { s.im.sendWindowIcons = 13; });
  win::sim::StartCallRecord();
  // This result shows that the click reached the right icon, since the answer follows from it.
  EXPECT_EQ(CheckImAvailable(u"Bob"), -1);
  win::sim::StopCallRecord();
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.className == "_AOL_Icon") {
      // With 13 icons the tenth is not the last, so counting from the front and taking the last
      // one give different icons.
      EXPECT_EQ(call.caption, "Icon 10");
    }
  }
}

}  // namespace
}  // namespace tolvenar::testing
