// Instant messages beside a member who uses the client too: a send window
// of theirs with a draft in it, and a message dialog of theirs, are open
// before the call. The call writes into, clicks and closes only the send
// window its link opened, and presses only a dialog that came after.
#include <gtest/gtest.h>

#include <tuple>

#include "im/im.h"
#include "practice-client/core.h"
#include "tests/sim/im_fixture.h"
#include "tests/support/case_names.h"

namespace tolvenar::testing {
namespace {

class ImMemberWindows : public ImDesktop {
 protected:
  // The member's draft to Carol and their dialog ("Later", "OK"); with
  // `changing`, every window the client opens comes up in front and the
  // member brings theirs back to the front 50 ms later.
  void StartBesideMember(bool changing,
                         const std::function<void(practice::ImScenario&)>& change = {}) {
    StartIm([&](practice::Scenario& s) {
      s.im.drafts = {{"Carol", "my draft"}};
      s.im.memberDialogButtons = {"Later", "OK"};
      s.im.memberWindowsToFrontAfterMs = changing ? 50 : 0;
      if (change) change(s.im);
    });
    draft_ = SendWindow();
    memberDialog_ = Dialog();
    ASSERT_NE(draft_, 0u);
    ASSERT_NE(memberDialog_, 0u);
  }

  // The member's windows as they were: the draft open with its text, the
  // dialog open and never pressed.
  void ExpectMembersWindowsUntouched() {
    EXPECT_NE(win::IsWindow(draft_), 0);
    const win::Hwnd box = win::FindWindowExA(draft_, 0, "RICHCNTL", nullptr);
    char text[64] = {};
    win::GetWindowTextA(box, text, sizeof text);
    EXPECT_STREQ(text, "my draft");
    EXPECT_NE(win::IsWindow(memberDialog_), 0);
    for (const std::string& line : TranscriptLines()) {
      EXPECT_EQ(line.rfind("dialog|member|", 0), std::string::npos) << line;
      EXPECT_EQ(line.rfind("im|Carol|", 0), std::string::npos) << line;
    }
  }

  // The send windows open now besides the member's draft.
  std::vector<win::Hwnd> OtherSendWindows() const {
    std::vector<win::Hwnd> others;
    const win::Hwnd mdi = win::GetParent(draft_);
    for (win::Hwnd w = win::FindWindowExA(mdi, 0, "AOL Child", "Send Instant Message"); w != 0;
         w = win::FindWindowExA(mdi, w, "AOL Child", "Send Instant Message")) {
      if (w != draft_) others.push_back(w);
    }
    return others;
  }

  win::Hwnd draft_ = 0;
  win::Hwnd memberDialog_ = 0;
};

struct OperationCase {
  std::string name;
  std::function<std::string()> run;  // what the operation gave
  std::string result;
  std::vector<std::string> transcript;
};

const OperationCase kOperationCases[] = {
    {"a message that is sent",
     [] {
       std::u16string m = u"hello";
       SendIm(u"Bob", m);
       return std::string();
     },
     "",
     {"keyword||aol://9293:Bob", "im|Bob|hello"}},
    {"a message the client answers with its dialog",
     [] {
       std::u16string m = u"boo";
       SendIm(u"Ghost", m);
       return std::string();
     },
     "",
     {"keyword||aol://9293:Ghost", "dialog||OK"}},
    {"a member who can receive",
     [] { return std::to_string(CheckImAvailable(u"Bob")); },
     "-1",
     {"keyword||aol://9293:Bob", "dialog||OK"}},
    {"a member who cannot",
     [] { return std::to_string(CheckImAvailable(u"Zed")); },
     "0",
     {"keyword||aol://9293:Zed", "dialog||OK"}},
};

// A case's name, and whether the member brought their windows to the front
// during the call.
template <class Case>
std::string BesideMemberName(const ::testing::TestParamInfo<std::tuple<bool, Case>>& info) {
  return CaseName(std::get<1>(info.param).name) +
         (std::get<0>(info.param) ? "TheirsToTheFront" : "");
}

class AnOperationBesideTheMember
    : public ImMemberWindows,
      public ::testing::WithParamInterface<std::tuple<bool, OperationCase>> {};

TEST_P(AnOperationBesideTheMember, ActsOnlyOnWhatItsLinkOpened) {
  const auto& [changing, c] = GetParam();
  StartBesideMember(changing);
  EXPECT_EQ(c.run(), c.result);
  EXPECT_FALSE(LastWaitTimedOut());
  Settle();
  EXPECT_EQ(TranscriptLines(), c.transcript);
  EXPECT_EQ(OtherSendWindows(), std::vector<win::Hwnd>{});
  ExpectMembersWindowsUntouched();
  win::sim::RunOnThread(client_, [] { practice::Stop(); });
}

INSTANTIATE_TEST_SUITE_P(ImMemberWindows, AnOperationBesideTheMember,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::ValuesIn(kOperationCases)),
                         BesideMemberName<OperationCase>);

struct LimitCase {
  std::string name;
  std::function<void(practice::ImScenario&)> change;
  bool check;
};

const LimitCase kLimitCases[] = {
    {"check: a dialog without OK", [](auto& im) { im.answerHasOkButton = false; }, true},
    {"check: the answer stays short", [](auto& im) { im.answerFills = false; }, true},
    {"check: nine icons", [](auto& im) { im.sendWindowIcons = 9; }, true},
    {"send: neither closes nor answers", [](auto& im) { im.sendAnswered = false; }, false},
    {"send: too few icons", [](auto& im) { im.sendWindowIcons = 5; }, false},
};

class AtTheLimitBesideTheMember
    : public ImMemberWindows,
      public ::testing::WithParamInterface<std::tuple<bool, LimitCase>> {};

TEST_P(AtTheLimitBesideTheMember, OnlyTheCallsOwnSendWindowCloses) {
  const auto& [changing, c] = GetParam();
  StartBesideMember(changing, c.change);
  ASSERT_TRUE(SetWaitLimit(3'000));
  if (c.check) {
    EXPECT_EQ(CheckImAvailable(u"Bob"), 0);
  } else {
    std::u16string message = u"hello";
    SendIm(u"Bob", message);
  }
  EXPECT_TRUE(LastWaitTimedOut());
  Settle();
  EXPECT_EQ(OtherSendWindows(), std::vector<win::Hwnd>{});
  ExpectMembersWindowsUntouched();
  win::sim::RunOnThread(client_, [] { practice::Stop(); });
}

INSTANTIATE_TEST_SUITE_P(ImMemberWindows, AtTheLimitBesideTheMember,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kLimitCases)),
                         BesideMemberName<LimitCase>);

TEST_F(ImMemberWindows, AStrayTopLevelButtonIsNeverSentAnything) {
  // A button window of another program, alone on the desktop, while the
  // outcome wait looks for a dialog that is not there.
  StartIm([](practice::Scenario& s) { s.im.sendOutcomeDelayMs = 2'000; });
  const win::sim::ThreadId other = win::sim::CreateThread("another program");
  win::Hwnd stray = 0;
  win::sim::RunOnThread(other, [&] {
    stray = win::CreateWindowExA(0, "Button", "Stray", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 80,
                                 24, 0, 0, nullptr);
  });
  ASSERT_NE(stray, 0u);
  ASSERT_EQ(win::FindWindowExA(0, 0, "Button", nullptr), stray);
  win::sim::StartCallRecord();
  std::u16string message = u"hello";
  SendIm(u"Bob", message);
  win::sim::StopCallRecord();
  for (const auto& call : win::sim::RecordedCalls()) {
    EXPECT_NE(call.window, stray) << win::sim::Describe(call);
  }
  EXPECT_EQ(TranscriptLines(),
            (std::vector<std::string>{"keyword||aol://9293:Bob", "im|Bob|hello"}));
  win::sim::RunOnThread(other, [&] { win::DestroyWindow(stray); });
}

}  // namespace
}  // namespace tolvenar::testing
