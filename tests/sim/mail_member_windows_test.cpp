// The mail operations beside a member who keeps using the client: their
// drafts, an earlier error window, their message dialogs and a chat room
// that is still loading are left as they were.
#include <gtest/gtest.h>

#include "client/calls.h"
#include "client/client.h"
#include "mail/mail.h"
#include "platform/ansi.h"
#include "tests/sim/mail_fixture.h"
#include "tests/support/case_names.h"

namespace tolvenar::testing {
namespace {

using MailMemberWindows = MailDesktop;
using Kind = practice::MailWindowSpec::Kind;
using Lines = std::vector<std::string>;

constexpr char kEarlierError[] =
    "Your mail could not be sent.\r\n"
    "These recipients could not receive it:\r\n"
    "Pat - is not a known member";

std::string TextOf(win::Hwnd window) { return ansi::FromUtf16(GetText(window)); }

// What a composer holds: recipients, second edit, subject and message.
Lines FieldTexts(win::Hwnd composer) {
  return {TextOf(calls::NthChild(composer, "_AOL_Edit", 1)),
          TextOf(calls::NthChild(composer, "_AOL_Edit", 2)),
          TextOf(calls::NthChild(composer, "_AOL_Edit", 3)),
          TextOf(calls::Child(composer, "RICHCNTL"))};
}

// The clicks and texts the call sent into the children of `window`.
int MessagesInto(win::Hwnd window) {
  int count = 0;
  for (const auto& call : win::sim::RecordedCalls()) {
    if ((call.routine == "SendMessageA" || call.routine == "PostMessageA") && call.window != 0 &&
        (call.window == window || win::GetParent(call.window) == window)) {
      ++count;
    }
  }
  return count;
}

struct ForwardMailBesideCase {
  const char* name;
  std::vector<practice::MailWindowSpec> membersWindows;
};

const ForwardMailBesideCase kForwardMailBesideCases[] = {
    {"a complete draft", {{Kind::Composer, "Write Mail", ""}}},
    {"a complete composer with another caption", {{Kind::Composer, "Re: Dinner", ""}}},
    {"an earlier error window", {{Kind::ErrorWindow, "", kEarlierError}}},
};

class ForwardMailBeside : public MailMemberWindows,
                          public ::testing::WithParamInterface<ForwardMailBesideCase> {};

TEST_P(ForwardMailBeside, FillsAndSendsOnlyTheComposerItOpened) {
  const ForwardMailBesideCase& c = GetParam();
  StartMail([&](practice::MailScenario& mail) {
    mail.windows = c.membersWindows;
    mail.windows.push_back({Kind::OpenMail, "Lunch", "Noon?"});
  });
  const win::Hwnd membersWindow = FindMailComposer() != 0 ? FindMailComposer() : Child("Error");
  ASSERT_NE(membersWindow, 0u) << c.name;
  const Lines before = FieldTexts(membersWindow);
  std::u16string to = u"Sam", message = u"See below";
  win::sim::StartCallRecord();
  ForwardMail(to, message, -1);
  win::sim::StopCallRecord();
  EXPECT_FALSE(LastWaitTimedOut()) << c.name;
  EXPECT_EQ(MessagesInto(membersWindow), 0) << c.name;
  LetTheClientFinish();
  EXPECT_EQ(TranscriptLines(), (Lines{"mail|Sam|Lunch\tSee below"})) << c.name;
  EXPECT_TRUE(win::IsWindow(membersWindow)) << c.name;
  EXPECT_EQ(FieldTexts(membersWindow), before) << c.name;
  // The composer went, so the forwarded mail was closed.
  EXPECT_EQ(Child("Lunch"), 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(MailMemberWindows, ForwardMailBeside,
                         ::testing::ValuesIn(kForwardMailBesideCases), ByCaseName());

TEST_F(MailMemberWindows, ForwardMailAtTheLimitClosesOnlyTheComposerItOpened) {
  ASSERT_TRUE(SetWaitLimit(5'000));
  // Every composer comes with thirteen icons: the forward's never completes.
  StartMail([](practice::MailScenario& mail) {
    mail.composerIcons = 13;
    mail.windows = {{Kind::Composer, "Write Mail", ""}, {Kind::OpenMail, "Lunch", "Noon?"}};
  });
  const win::Hwnd draft = Child("Write Mail");
  std::u16string to = u"Sam", message = u"See below";
  ForwardMail(to, message, -1);
  EXPECT_TRUE(LastWaitTimedOut());
  LetTheClientFinish();
  EXPECT_EQ(Child("Write Mail"), draft);
  EXPECT_EQ(Child("Fwd: Lunch"), 0u);
  EXPECT_NE(Child("Lunch"), 0u);
  EXPECT_TRUE(TranscriptLines().empty());
}

TEST_F(MailMemberWindows, CheckScreenNameReadsOnlyTheErrorWindowItsMailBrought) {
  StartMail([](practice::MailScenario& mail) {
    // The earlier error names Pat; the server answers this check later.
    mail.windows = {{Kind::ErrorWindow, "", kEarlierError}};
    mail.errorDelayMs = 300;
  });
  std::u16string name = u"Pat";
  EXPECT_EQ(CheckScreenNameByMail(name), -1);
  EXPECT_FALSE(LastWaitTimedOut());
  LetTheClientFinish();
  EXPECT_EQ(TranscriptLines(), (Lines{"mail error|*, Pat|*", "mail discarded|*, Pat|You alive?"}));
  EXPECT_EQ(Child("Error"), 0u);
  EXPECT_EQ(Child("Write Mail"), 0u);
}

// The mail a check sends, for a test to act as the member the moment the
// client handles its close request.
win::WndProc checksMailBase = nullptr;
std::function<void()> afterChecksMailClose;

win::LResult WIN_CALLBACK ChecksMailProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                         win::LParam lParam) {
  const win::LResult result = win::CallWindowProcA(checksMailBase, hwnd, message, wParam, lParam);
  if (message == win::WM_CLOSE && afterChecksMailClose) afterChecksMailClose();
  return result;
}

// Once the check's "Write Mail" has come (beside `draft`, the member's),
// what follows its close request runs `after`.
void WatchTheChecksMail(win::sim::ThreadId client, win::Hwnd draft, std::function<void()> after) {
  afterChecksMailClose = std::move(after);
  win::sim::ScheduleAt(win::sim::NowMs() + 500, client, [draft] {
    const win::Hwnd mdi = win::FindWindowExA(practice::Frame(), 0, "MDIClient", nullptr);
    win::Hwnd mail = win::FindWindowExA(mdi, 0, "AOL Child", "Write Mail");
    if (mail == draft) mail = win::FindWindowExA(mdi, draft, "AOL Child", "Write Mail");
    ASSERT_NE(mail, 0u);
    checksMailBase =
        reinterpret_cast<win::WndProc>(win::GetWindowLongPtrA(mail, win::GWLP_WNDPROC));
    win::SetWindowLongPtrA(mail, win::GWLP_WNDPROC, reinterpret_cast<win::LParam>(&ChecksMailProc));
  });
}

struct CheckScreenNameBesideCase {
  const char* name;
  bool membersQuestion;  // else the client's notice with only "OK"
};

const CheckScreenNameBesideCase kCheckScreenNameBesideCases[] = {
    {"the member's own closing question", true},
    {"a notice of the client's", false},
};

class CheckScreenNameBeside : public MailMemberWindows,
                              public ::testing::WithParamInterface<CheckScreenNameBesideCase> {};

TEST_P(CheckScreenNameBeside, AnswersOnlyTheQuestionItsCloseBrought) {
  const CheckScreenNameBesideCase& c = GetParam();
  StartWholeClient([&](practice::Scenario& scenario) {
    scenario.mail.windows = {{Kind::Composer, "Write Mail", ""}};
    if (!c.membersQuestion) {
      scenario.chat.dialogAtStart = {"The room you requested is full."};
    }
  });
  const win::Hwnd draft = Child("Write Mail");
  if (c.membersQuestion) {
    // The member typed into their draft and closed it: the client asks.
    win::sim::RunOnThread(client_, [&] {
      win::SetWindowTextA(calls::Child(draft, "_AOL_Edit"), "Dana");
      win::SendMessageA(draft, win::WM_CLOSE, 0, 0);
    });
  }
  const win::Hwnd membersDialog = win::FindWindowA("#32770", "America Online");
  ASSERT_NE(membersDialog, 0u) << c.name;
  // The member clicks their own dialog just as the check's question comes.
  WatchTheChecksMail(client_, draft, [membersDialog] { win::SetForegroundWindow(membersDialog); });
  std::u16string name = u"Pat";
  EXPECT_EQ(CheckScreenNameByMail(name), -1) << c.name;
  EXPECT_FALSE(LastWaitTimedOut()) << c.name;
  LetTheClientFinish();
  EXPECT_EQ(TranscriptLines(), (Lines{"mail error|*, Pat|*", "mail discarded|*, Pat|You alive?"}))
      << c.name;
  EXPECT_TRUE(win::IsWindow(membersDialog)) << c.name;
  EXPECT_EQ(Child("Write Mail"), draft) << c.name;
  EXPECT_EQ(TextOf(calls::Child(draft, "_AOL_Edit")), c.membersQuestion ? "Dana" : "") << c.name;
  afterChecksMailClose = nullptr;
}

INSTANTIATE_TEST_SUITE_P(MailMemberWindows, CheckScreenNameBeside,
                         ::testing::ValuesIn(kCheckScreenNameBesideCases), ByCaseName());

TEST_F(MailMemberWindows, AChatRoomStillLoadingIsNoOpenMail) {
  StartWholeClient([](practice::Scenario& scenario) {
    // The room has its display, members, icon and label; no input yet.
    scenario.children.push_back({practice::ChildKind::RoomWithoutInput, "Town Square - Lobby 3"});
    scenario.mail.windows = {{Kind::OpenMail, "Lunch", "Noon?"}};
  });
  const win::Hwnd loading = Child("Town Square - Lobby 3");
  ASSERT_NE(loading, 0u);
  EXPECT_EQ(FindOpenMail(), Child("Lunch"));
  CloseMailWindows();
  EXPECT_FALSE(LastWaitTimedOut());
  LetTheClientFinish();
  EXPECT_EQ(Child("Lunch"), 0u);
  EXPECT_TRUE(win::IsWindow(loading));
  EXPECT_EQ(FindOpenMail(), 0u);
}

}  // namespace
}  // namespace tolvenar::testing
