// The member (or the client) acting during a call: a composer the member
// opens while the call waits for its own, a send window the client brings
// forward in place of a new one, and windows of the call's that close
// before they answer. The call takes only its own windows, and a wait ends
// as soon as its answer is known instead of running to the limit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chat/chat.h"
#include "client/client.h"
#include "client/outcome.h"
#include "client/wait.h"
#include "im/im.h"
#include "mail/mail.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"

namespace tolvenar {
inline void PrintTo(Outcome outcome, std::ostream* out) { *out << OutcomeName(outcome); }

namespace testing {
namespace {

constexpr std::int32_t kLimitMs = 20'000;

std::vector<std::string> Received(const std::string& kind) {
  std::vector<std::string> texts;
  for (const auto& entry : practice::Transcript()) {
    if (entry.kind == kind) texts.push_back(entry.room + "|" + entry.text);
  }
  return texts;
}

// The message texts of the composers open now.
std::vector<std::string> ComposerMessages() {
  std::vector<std::string> texts;
  const win::Hwnd mdi = win::FindWindowExA(practice::Frame(), 0, "MDIClient", nullptr);
  for (win::Hwnd w = win::FindWindowExA(mdi, 0, "AOL Child", "Write Mail"); w != 0;
       w = win::FindWindowExA(mdi, w, "AOL Child", "Write Mail")) {
    const win::Hwnd body = win::FindWindowExA(w, 0, "RICHCNTL", nullptr);
    char text[200] = {};
    win::SendMessageA(body, win::WM_GETTEXT, sizeof text, reinterpret_cast<win::LParam>(text));
    texts.emplace_back(text);
  }
  return texts;
}

struct Case {
  const char* name;
  const char* scenario;
  std::function<std::int32_t()> run;  // the result, 0 for none
  std::int32_t result;
  Outcome outcome;
  // Once the client has finished: what must hold.
  std::function<void()> check;
  // The call ends this soon after it began (virtual milliseconds), well
  // short of the limit.
  std::uint64_t endsWithinMs;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class MemberDuringCall : public SimDesktop, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    SimDesktop::SetUp();
    SetWaitLimit(kLimitMs);
  }
  void TearDown() override {
    SetWaitLimit(kDefaultWaitLimitMs);
    SimDesktop::TearDown();
  }
};

const Case kCases[] = {
    // The member clicks Write 100 ms after the call does: the call's own
    // composer is complete first and is the one written and sent; the
    // member's keeps what they typed.
    {"SendMailWritesItsOwnComposer", "mail-member-writes-too",
     [] {
       std::u16string to = u"Bob", subject = u"Lunch", message = u"at noon";
       SendMail(to, subject, message);
       return 0;
     },
     0, Outcome::Done,
     [] {
       EXPECT_EQ(Received("mail"), (std::vector<std::string>{"Bob|Lunch\tat noon"}));
       EXPECT_EQ(ComposerMessages(), (std::vector<std::string>{"my own words"}));
     },
     5'000},
    // The check discards only the mail it sent, never the member's.
    {"CheckScreenNameDiscardsOnlyItsOwnMail", "mail-member-writes-too",
     [] {
       std::u16string name = u"Nobody Here";
       return static_cast<std::int32_t>(CheckScreenNameByMail(name));
     },
     0, Outcome::Done,
     [] {
       EXPECT_EQ(Received("mail error"),
                 (std::vector<std::string>{"*, Nobody Here|*, Nobody Here"}));
       EXPECT_EQ(ComposerMessages(), (std::vector<std::string>{"my own words"}));
     },
     5'000},
    // The link to Bob brings the member's draft to Bob forward: nothing is
    // written into it or sent, and the call ends at once, saying so.
    {"SendImToAnOpenDraftEndsAtOnce", "im-draft-brought-forward",
     [] {
       std::u16string message = u"hello";
       SendIm(u"Bob", message);
       return 0;
     },
     0, Outcome::ClientSaidNo, [] { EXPECT_EQ(Received("im"), std::vector<std::string>{}); },
     1'000},
    {"CheckImAvailableOfAnOpenDraftEndsAtOnce", "im-draft-brought-forward",
     [] { return static_cast<std::int32_t>(CheckImAvailable(u"Bob")); }, 0, Outcome::ClientSaidNo,
     [] { EXPECT_EQ(Received("dialog"), std::vector<std::string>{}); }, 1'000},
    // A message of the member's that comes up while the call waits for its
    // send window is not the client's answer: it is neither pressed nor
    // taken for one.
    {"SendImLeavesTheMembersDialog", "im-member-dialog-during-call",
     [] {
       std::u16string message = u"hello";
       SendIm(u"Bob", message);
       return 0;
     },
     0, Outcome::Done,
     [] {
       EXPECT_EQ(Received("im"), (std::vector<std::string>{"Bob|hello"}));
       EXPECT_EQ(Received("dialog"), std::vector<std::string>{});
     },
     2'000},
    // Once the forward's composer has gone, or the error window has come,
    // nothing is left to click or to wait another second for: the call
    // ends with the pause after its last click (its composer is complete
    // 0.7 s after the start, and the pause ends on the whole second), at
    // 2 s, not 3.
    {"ForwardMailEndsOnceItsComposerHasGone", "mail",
     [] {
       std::u16string to = u"Bob", message = u"look";
       ForwardMail(to, message, -1);
       return 0;
     },
     0, Outcome::Done,
     [] { EXPECT_EQ(Received("mail"), (std::vector<std::string>{"Bob|Lunch\tlook"})); }, 2'500},
    {"ForwardMailEndsAtTheErrorWindow", "mail",
     [] {
       std::u16string to = u"Nobody Here", message = u"look";
       ForwardMail(to, message, -1);
       return 0;
     },
     0, Outcome::ClientSaidNo, [] { EXPECT_EQ(Received("mail"), std::vector<std::string>{}); },
     2'500},
    // A window of the call's that closes before it answers ends the wait.
    {"CheckImAvailableWhoseAnswerCloses", "im-answer-closes",
     [] { return static_cast<std::int32_t>(CheckImAvailable(u"Bob")); }, 0, Outcome::NotFound,
     [] {}, 1'000},
    {"ClickMemberCheckboxWhoseWindowCloses", "member-window-closes",
     [] {
       ClickMemberCheckbox(1);
       return 0;
     },
     0, Outcome::NotFound, [] {}, 1'000},
};

TEST_P(MemberDuringCall, TakesOnlyItsOwnWindowsAndEndsOnceTheAnswerIsKnown) {
  const Case& c = GetParam();
  StartClient(c.scenario, "Jo");
  const std::uint64_t start = win::sim::NowMs();
  std::int32_t result = -99;
  {
    const wait::Operation call;
    result = c.run();
  }
  EXPECT_LT(win::sim::NowMs() - start, c.endsWithinMs);
  EXPECT_FALSE(LastWaitTimedOut());
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(LastOutcome(), c.outcome) << LastOutcomeReason();
  win::sim::RunUntil(win::sim::NowMs() + 5'000);
  c.check();
}

INSTANTIATE_TEST_SUITE_P(Cases, MemberDuringCall, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace testing
}  // namespace tolvenar
