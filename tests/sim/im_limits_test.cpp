// Instant message waits that reach the limit, on the simulated clock: the
// send window the operation made the client open is closed, the result is
// the empty one, and the caller can tell.
#include <gtest/gtest.h>

#include "im/im.h"
#include "practice-client/core.h"
#include "tests/sim/im_fixture.h"
#include "tests/support/case_names.h"

namespace tolvenar::testing {
namespace {

using ImWaitLimit = ImDesktop;

constexpr std::int32_t kLimitMs = 3'000;

struct ImWaitCase {
  std::string name;
  std::function<void(practice::ImScenario&)> change;
  bool check;  // CheckImAvailable, else SendIm
  std::vector<std::string> transcript;
};

const ImWaitCase kImWaitCases[] = {
    {"send: the window never opens",
     [](auto& im) { im.sendWindowOpens = false; },
     false,
     {"keyword||aol://9293:Bob"}},
    {"send: too few icons (the ninth would be the first again)",
     [](auto& im) { im.sendWindowIcons = 5; },
     false,
     {"keyword||aol://9293:Bob"}},
    {"send: neither closes nor answers",
     [](auto& im) { im.sendAnswered = false; },
     false,
     {"keyword||aol://9293:Bob"}},
    {"check: the window never opens",
     [](auto& im) { im.sendWindowOpens = false; },
     true,
     {"keyword||aol://9293:Bob"}},
    {"check: nine icons",
     [](auto& im) { im.sendWindowIcons = 9; },
     true,
     {"keyword||aol://9293:Bob"}},
    {"check: a dialog without OK",
     [](auto& im) { im.answerHasOkButton = false; },
     true,
     {"keyword||aol://9293:Bob"}},
    {"check: the answer stays short",
     [](auto& im) { im.answerFills = false; },
     true,
     {"keyword||aol://9293:Bob", "dialog||OK"}},
};

class ImWait : public ImWaitLimit, public ::testing::WithParamInterface<ImWaitCase> {};

TEST_P(ImWait, EndsAtTheLimitAndUndoesWhatItOpened) {
  const ImWaitCase& c = GetParam();
  SCOPED_TRACE(c.name);
  StartIm([&](practice::Scenario& s) { c.change(s.im); });
  ASSERT_TRUE(SetWaitLimit(kLimitMs));
  const std::uint64_t start = win::sim::NowMs();
  if (c.check) {
    EXPECT_EQ(CheckImAvailable(u"Bob"), 0);
  } else {
    std::u16string message = u"hello";
    SendIm(u"Bob", message);
  }
  const std::uint64_t took = win::sim::NowMs() - start;
  EXPECT_TRUE(LastWaitTimedOut());
  EXPECT_GE(took, static_cast<std::uint64_t>(kLimitMs));
  EXPECT_LT(took, static_cast<std::uint64_t>(3 * kLimitMs));
  Settle();
  EXPECT_EQ(SendWindow(), 0u);
  EXPECT_EQ(TranscriptLines(), c.transcript);
  win::sim::RunOnThread(client_, [] { practice::Stop(); });
}

INSTANTIATE_TEST_SUITE_P(ImWaitLimit, ImWait, ::testing::ValuesIn(kImWaitCases), ByCaseName());

TEST_F(ImWaitLimit, ASendWindowOpenBeforeTheCallIsLeftOpen) {
  StartIm([](practice::Scenario& s) { s.im.sendAnswered = false; });
  std::u16string first = u"draft";
  ASSERT_TRUE(SetWaitLimit(kLimitMs));
  SendIm(u"Bob", first);  // its own window: closed at the limit
  Settle();
  ASSERT_EQ(SendWindow(), 0u);
  // The member's own send window, with what they typed in it.
  win::sim::RunOnThread(client_, [] { practice::core::MakeChildWindow("Send Instant Message"); });
  const win::Hwnd members = SendWindow();
  ASSERT_NE(members, 0u);
  std::u16string second = u"hello";
  SendIm(u"Bob", second);
  EXPECT_TRUE(LastWaitTimedOut());
  Settle();
  // The one the link opened behind it is gone.
  EXPECT_EQ(SendWindow(), members);
  EXPECT_EQ(
      win::FindWindowExA(win::GetParent(members), members, "AOL Child", "Send Instant Message"),
      0u);
}

TEST_F(ImWaitLimit, TooFewIconsAreNeverClickedInPlaceOfTheSendIcon) {
  // Five icons: a ninth search that started again after the fifth would
  // give the third.
  StartIm([](practice::Scenario& s) { s.im.sendWindowIcons = 5; });
  ASSERT_TRUE(SetWaitLimit(kLimitMs));
  win::sim::StartCallRecord();
  std::u16string message = u"hello";
  SendIm(u"Bob", message);
  win::sim::StopCallRecord();
  for (const auto& call : win::sim::RecordedCalls()) {
    EXPECT_NE(call.className, "_AOL_Icon") << win::sim::Describe(call);
    EXPECT_NE(call.className, "RICHCNTL") << win::sim::Describe(call);
  }
}

TEST_F(ImWaitLimit, ANewOperationClearsTheFlag) {
  StartIm();
  ASSERT_TRUE(SetWaitLimit(kLimitMs));
  EXPECT_EQ(CheckImAvailable(u""), 0);  // "" is not online: a full answer
  EXPECT_FALSE(LastWaitTimedOut());
}

}  // namespace
}  // namespace tolvenar::testing
