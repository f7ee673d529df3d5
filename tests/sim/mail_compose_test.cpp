// Sending and forwarding mail, the composer and open-mail locators and
// closing them, against the practice client.
#include <gtest/gtest.h>

#include "client/calls.h"
#include "client/client.h"
#include "mail/mail.h"
#include "platform/ansi.h"
#include "tests/sim/mail_fixture.h"
#include "tests/support/case_names.h"

namespace tolvenar::testing {
namespace {

using Mail = MailDesktop;
using Kind = practice::MailWindowSpec::Kind;
using Lines = std::vector<std::string>;

std::string CaptionOf(win::Hwnd window) { return ansi::FromUtf16(GetCaption(window)); }

std::string TextOf(win::Hwnd window) { return ansi::FromUtf16(GetText(window)); }

TEST_F(Mail, SendMailClicksWritesThreeFieldsAndSends) {
  StartMail([](practice::MailScenario&) {});
  std::u16string to = u"Pat, Sam", subject = u"Caf\u00e9", message = u"Hi \u2603";
  win::sim::StartCallRecord();
  SendMail(to, subject, message);
  win::sim::StopCallRecord();
  EXPECT_FALSE(LastWaitTimedOut());
  EXPECT_EQ(Messages(), (Lines{
                            R"(PostMessageA _AOL_Icon "Write" WM_LBUTTONDOWN 0 0)",
                            R"(PostMessageA _AOL_Icon "Write" WM_LBUTTONUP 0 0)",
                            R"(SendMessageA _AOL_Edit "" WM_SETTEXT 0 text "Pat, Sam")",
                            "SendMessageA _AOL_Edit \"\" WM_SETTEXT 0 text \"Caf\xe9\"",
                            R"(SendMessageA RICHCNTL "" WM_SETTEXT 0 text "Hi ?")",
                            R"(SendMessageA _AOL_Icon "Send Now" WM_LBUTTONDOWN 0 zero32)",
                            R"(SendMessageA _AOL_Icon "Send Now" WM_LBUTTONUP 0 zero32)",
                        }));
  // The texts come back as the code page gave them.
  EXPECT_EQ(message, u"Hi ?");
  EXPECT_EQ(subject, u"Caf\u00e9");
  EXPECT_EQ(TranscriptLines(), (Lines{"mail|Pat, Sam|Caf\xe9\tHi ?"}));
  EXPECT_EQ(Child("Write Mail"), 0u);
}

TEST_F(Mail, SendMailNeverWritesTheSecondEdit) {
  StartMail([](practice::MailScenario& mail) { mail.sendIgnored = true; });
  std::u16string to = u"Pat", subject = u"Hello", message = u"Hi";
  win::sim::StartCallRecord();
  SendMail(to, subject, message);
  win::sim::StopCallRecord();
  const win::Hwnd window = Child("Write Mail");
  ASSERT_NE(window, 0u);
  const win::Hwnd second = calls::NthChild(window, "_AOL_Edit", 2);
  std::vector<win::Hwnd> written;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.message == win::WM_SETTEXT) written.push_back(call.window);
  }
  EXPECT_EQ(written, (std::vector<win::Hwnd>{calls::NthChild(window, "_AOL_Edit", 1),
                                             calls::NthChild(window, "_AOL_Edit", 3),
                                             calls::Child(window, "RICHCNTL")}));
  EXPECT_EQ(TextOf(second), "");
  EXPECT_EQ(TextOf(calls::NthChild(window, "_AOL_Edit", 3)), "Hello");
}

TEST_F(Mail, NewMailsLeaveTheMembersOwnDraftAlone) {
  StartMail([](practice::MailScenario& mail) {
    mail.windows = {{Kind::Composer, "Write Mail", ""}};
  });
  const win::Hwnd draft = Child("Write Mail");
  const win::Hwnd draftTo = calls::Child(draft, "_AOL_Edit");
  win::sim::RunOnThread(client_, [&] { win::SetWindowTextA(draftTo, "Dana"); });
  std::u16string to = u"Pat", subject = u"Hello", message = u"Hi";
  SendMail(to, subject, message);
  std::u16string name = u"Sam";
  EXPECT_EQ(CheckScreenNameByMail(name), -1);
  EXPECT_FALSE(LastWaitTimedOut());
  LetTheClientFinish();
  EXPECT_EQ(TranscriptLines(), (Lines{"mail|Pat|Hello\tHi", "mail error|*, Sam|*",
                                      "mail discarded|*, Sam|You alive?"}));
  EXPECT_EQ(Child("Write Mail"), draft);
  EXPECT_EQ(TextOf(draftTo), "Dana");
  EXPECT_EQ(win::FindWindowA("#32770", "America Online"), 0u);
}

// A "Write Mail" made by hand with some of its parts missing, completed
// later: SendMail must not write before it is complete.
struct Parts {
  // The defaults describe a complete composer, so Parts{} is the state that each case is finally
  // brought to.
  int edits = 3;
  bool rich = true;
  bool combo = true;
  bool fontCombo = true;
  int icons = 14;
};

void AddParts(win::Hwnd window, const Parts& from, const Parts& to) {
  auto make = [&](const char* className) {
    win::CreateWindowExA(0, className, "", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 10, 10, window, 0,
                         nullptr);
  };
  for (int i = from.edits; i < to.edits; ++i) make("_AOL_Edit");
  if (!from.rich && to.rich) make("RICHCNTL");
  if (!from.combo && to.combo) make("_AOL_Combobox");
  if (!from.fontCombo && to.fontCombo) make("_AOL_FontCombo");
  for (int i = from.icons; i < to.icons; ++i) make("_AOL_Icon");
}

struct SendMailWithoutCase {
  const char* missing;
  Parts before;
};

const SendMailWithoutCase kSendMailWithoutCases[] = {
    {"font combo box", {3, true, true, false, 14}}, {"combo box", {3, true, false, true, 14}},
    {"fourteenth icon", {3, true, true, true, 13}}, {"third edit", {2, true, true, true, 14}},
    {"rich text", {3, false, true, true, 14}},      {"everything", {0, false, false, false, 0}},
};

class SendMailWithout : public Mail, public ::testing::WithParamInterface<SendMailWithoutCase> {};

TEST_P(SendMailWithout, WaitsUntilTheNewMailIsComplete) {
  const SendMailWithoutCase& c = GetParam();
  // The client's own new mail never comes: the one made here, after the
  // click, is used.
  StartMail([](practice::MailScenario& mail) { mail.composerDelayMs = 3'600'000; });
  win::Hwnd window = 0;
  win::sim::ScheduleAt(win::sim::NowMs() + 100, client_, [&] {
    window = win::CreateWindowExA(0, "AOL Child", "Write Mail", win::WS_CHILD | win::WS_VISIBLE, 0,
                                  0, 100, 100, Mdi(), 0, nullptr);
    AddParts(window, Parts{0, false, false, false, 0}, c.before);
  });
  constexpr std::uint64_t kCompletedAt = 5'000;
  win::sim::ScheduleAt(kCompletedAt, client_, [&] { AddParts(window, c.before, Parts{}); });
  std::u16string to = u"Pat", subject = u"Hello", message = u"Hi";
  SendMail(to, subject, message);
  EXPECT_GE(win::sim::NowMs(), kCompletedAt) << c.missing;
  EXPECT_FALSE(LastWaitTimedOut()) << c.missing;
  EXPECT_EQ(TextOf(calls::NthChild(window, "_AOL_Edit", 1)), "Pat") << c.missing;
}

INSTANTIATE_TEST_SUITE_P(Mail, SendMailWithout, ::testing::ValuesIn(kSendMailWithoutCases),
                         [](const auto& info) { return CaseName(info.param.missing); });

struct SendMailAtTheLimitCase {
  const char* name;
  bool clientRunning;
};

const SendMailAtTheLimitCase kSendMailAtTheLimitCases[] = {
    {"thirteen icons", true},
    {"no client", false},
};

class SendMailAtTheLimit : public Mail,
                           public ::testing::WithParamInterface<SendMailAtTheLimitCase> {};

TEST_P(SendMailAtTheLimit, ClosesTheIncompleteNewMail) {
  const SendMailAtTheLimitCase& c = GetParam();
  ASSERT_TRUE(SetWaitLimit(5'000));
  practice::Scenario scenario;
  practice::Scenario::Named("default", scenario);
  scenario.clientRunning = c.clientRunning;
  scenario.mail.composerIcons = 13;
  StartClient(scenario);
  std::u16string to = u"Pat", subject = u"Hello", message = u"Hi";
  const std::uint64_t start = win::sim::NowMs();
  win::sim::StartCallRecord();
  SendMail(to, subject, message);
  win::sim::StopCallRecord();
  EXPECT_TRUE(LastWaitTimedOut()) << c.name;
  EXPECT_LT(win::sim::NowMs() - start, 6'000u) << c.name;
  for (const auto& call : win::sim::RecordedCalls()) {
    EXPECT_NE(call.message, win::WM_SETTEXT) << c.name;
  }
  LetTheClientFinish();
  EXPECT_EQ(Child("Write Mail"), 0u) << c.name;
  EXPECT_TRUE(TranscriptLines().empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Mail, SendMailAtTheLimit, ::testing::ValuesIn(kSendMailAtTheLimitCases),
                         ByCaseName());

struct ForwardMailSubjectCase {
  const char* prefix;
  const char* subject;
  std::int16_t strip;
  const char* sent;  // the subject the mail went with
};

const ForwardMailSubjectCase kForwardMailSubjectCases[] = {
    {"", "Abcdefgh", -1, "fgh"},
    {"", "Abcdefgh", 1, "Abcdefgh"},
    {"", "Abcdefgh", 0, "Abcdefgh"},
    {"Fwd: ", "Lunch", -1, "Lunch"},
    {"Fwd: ", "Lunch", 1, "Fwd: Lunch"},
    {"", "Abcde", -1, ""},
    {"", "Hi", -1, ""},
};

class ForwardMailSubject : public Mail,
                           public ::testing::WithParamInterface<ForwardMailSubjectCase> {};

TEST_P(ForwardMailSubject, StripsTheSubjectOnlyForMinusOne) {
  const ForwardMailSubjectCase& c = GetParam();
  StartMail([&](practice::MailScenario& mail) {
    mail.forwardPrefix = c.prefix;
    mail.windows = {{Kind::OpenMail, c.subject, "Original text"}};
  });
  std::u16string to = u"Sam", message = u"See below";
  ForwardMail(to, message, c.strip);
  LetTheClientFinish();
  const std::string label = std::string(c.subject) + " " + std::to_string(c.strip);
  EXPECT_FALSE(LastWaitTimedOut()) << label;
  // The message replaces what the composer held.
  EXPECT_EQ(TranscriptLines(), (Lines{"mail|Sam|" + std::string(c.sent) + "\tSee below"})) << label;
  EXPECT_EQ(FindOpenMail(), 0u) << label;  // closed once the composer went
}

INSTANTIATE_TEST_SUITE_P(Mail, ForwardMailSubject, ::testing::ValuesIn(kForwardMailSubjectCases),
                         [](const auto& info) {
                           const auto& c = info.param;
                           return CaseName(std::string(c.prefix) + c.subject) + "Strip" +
                                  (c.strip < 0 ? "Minus" : "") + std::to_string(std::abs(c.strip));
                         });

TEST_F(Mail, ForwardMailClicksSendEachSecondUntilTheErrorWindow) {
  StartMail([](practice::MailScenario& mail) {
    mail.windows = {{Kind::OpenMail, "Lunch", "Noon?"}};
    mail.rejected = {{"Nobody", "is not a known member", ""}};
  });
  std::u16string to = u"Nobody", message = u"See below";
  win::sim::StartCallRecord();
  ForwardMail(to, message, -1);
  win::sim::StopCallRecord();
  EXPECT_FALSE(LastWaitTimedOut());
  EXPECT_EQ(Messages(), (Lines{
                            R"(SendMessageA _AOL_Icon "Forward" WM_LBUTTONDOWN 0 zero32)",
                            R"(SendMessageA _AOL_Icon "Forward" WM_LBUTTONUP 0 zero32)",
                            R"(SendMessageA _AOL_Edit "Fwd: Lunch" WM_GETTEXTLENGTH 0 zero32)",
                            R"(SendMessageA _AOL_Edit "Fwd: Lunch" WM_GETTEXT 11 buffer)",
                            R"(SendMessageA _AOL_Edit "Fwd: Lunch" WM_SETTEXT 0 text "Lunch")",
                            R"(SendMessageA _AOL_Edit "" WM_SETTEXT 0 text "Nobody")",
                            "SendMessageA RICHCNTL \"\r\n----- Forwarded mail -----\r\nNoon?\" "
                            "WM_SETTEXT 0 text \"See below\"",
                            // The first click brings the error window; the pass that finds it
                            // still clicks, and the loop ends.
                            R"(SendMessageA _AOL_Icon "Send Now" WM_LBUTTONDOWN 0 zero32)",
                            R"(SendMessageA _AOL_Icon "Send Now" WM_LBUTTONUP 0 zero32)",
                            R"(SendMessageA _AOL_Icon "Send Now" WM_LBUTTONDOWN 0 zero32)",
                            R"(SendMessageA _AOL_Icon "Send Now" WM_LBUTTONUP 0 zero32)",
                        }));
  // The error is for the caller to read: mail and composer stay open.
  EXPECT_NE(Child("Error"), 0u);
  EXPECT_NE(FindMailComposer(), 0u);
  EXPECT_NE(FindOpenMail(), 0u);
}

TEST_F(Mail, ForwardMailRepeatsTheClickAboutOnceASecondUntilTheComposerGoes) {
  StartMail([](practice::MailScenario& mail) {
    mail.windows = {{Kind::OpenMail, "Lunch", "Noon?"}};
    mail.sendIgnored = true;
  });
  // The client finally takes the mail 3.5 s after the composer is complete.
  const std::uint64_t ready = win::sim::NowMs() + 300 + 400;
  win::sim::ScheduleAt(ready + 3'500, client_, [] { win::DestroyWindow(FindMailComposer()); });
  std::u16string to = u"Sam", message = u"See below";
  win::sim::StartCallRecord();
  ForwardMail(to, message, 1);
  win::sim::StopCallRecord();
  int clicks = 0;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.message == win::WM_LBUTTONUP && call.caption == "Send Now") ++clicks;
  }
  EXPECT_GE(clicks, 3);
  EXPECT_LE(clicks, 5);
  EXPECT_FALSE(LastWaitTimedOut());
  LetTheClientFinish();
  EXPECT_EQ(FindOpenMail(), 0u);
}

struct ForwardMailLimitCase {
  const char* name;
  int composerIcons;
  bool sendIgnored;
  bool composerStays;  // filled in, for the caller to see
};

const ForwardMailLimitCase kForwardMailLimitCases[] = {
    {"composer incomplete", 13, false, false},
    {"send never taken", 14, true, true},
};

class ForwardMailLimit : public Mail, public ::testing::WithParamInterface<ForwardMailLimitCase> {};

TEST_P(ForwardMailLimit, EndsTheForward) {
  const ForwardMailLimitCase& c = GetParam();
  ASSERT_TRUE(SetWaitLimit(5'000));
  StartMail([&](practice::MailScenario& mail) {
    mail.windows = {{Kind::OpenMail, "Lunch", "Noon?"}};
    mail.composerIcons = c.composerIcons;
    mail.sendIgnored = c.sendIgnored;
  });
  std::u16string to = u"Sam", message = u"See below";
  const std::uint64_t start = win::sim::NowMs();
  ForwardMail(to, message, -1);
  EXPECT_TRUE(LastWaitTimedOut()) << c.name;
  EXPECT_LT(win::sim::NowMs() - start, 7'000u) << c.name;
  LetTheClientFinish();
  const win::Hwnd composer = FindMailComposer();
  EXPECT_EQ(composer != 0, c.composerStays) << c.name;
  if (composer != 0) {
    EXPECT_EQ(TextOf(calls::NthChild(composer, "_AOL_Edit", 1)), "Sam");
  }
  EXPECT_NE(FindOpenMail(), 0u) << c.name;
  EXPECT_TRUE(TranscriptLines().empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Mail, ForwardMailLimit, ::testing::ValuesIn(kForwardMailLimitCases),
                         ByCaseName());

TEST_F(Mail, ForwardMailWithoutAnOpenMailDoesNothing) {
  StartMail([](practice::MailScenario& mail) {
    // A mail window with two rich text views does not count as an open mail, so ForwardMail has
    // nothing to work on although a mail window exists.
    mail.windows = {{Kind::TwoRichMail, "Two views", "Text"}};
  });
  std::u16string to = u"Sam", message = u"See below";
  const std::uint64_t start = win::sim::NowMs();
  win::sim::StartCallRecord();
  ForwardMail(to, message, -1);
  win::sim::StopCallRecord();
  // It looked for a mail and found none: nothing but lookups.
  for (const auto& call : win::sim::RecordedCalls()) {
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // routine's name begins with FindWindow.
    EXPECT_EQ(call.routine.rfind("FindWindow", 0), 0u) << win::sim::Describe(call);
  }
  // The simulated clock has not moved, which shows that the call returned without entering a wait.
  EXPECT_EQ(win::sim::NowMs(), start);
  EXPECT_FALSE(LastWaitTimedOut());
}

struct MailLocatorsCase {
  const char* name;
  std::vector<practice::MailWindowSpec> windows;
  const char* composer;  // caption found, "" for none
  const char* openMail;
};

const MailLocatorsCase kMailLocatorsCases[] = {
    {"two composers",
     {{Kind::ComposerWithoutSendNow, "Later", ""},
      {Kind::Composer, "First", ""},
      {Kind::Composer, "Second", ""}},
     "First",
     ""},
    {"two views are no open mail",
     {{Kind::TwoRichMail, "Two views", "x"}, {Kind::OpenMail, "Real", "y"}},
     "",
     "Real"},
    {"composer is no open mail", {{Kind::Composer, "Draft", ""}}, "Draft", ""},
    {"open mails in order",
     {{Kind::OpenMail, "One", "x"}, {Kind::OpenMail, "Two", "y"}},
     "",
     "One"},
    {"none (the chat room has two views)", {}, "", ""},
};

class MailLocators : public Mail, public ::testing::WithParamInterface<MailLocatorsCase> {};

TEST_P(MailLocators, TakeTheFirstWindowWithTheSignature) {
  const MailLocatorsCase& c = GetParam();
  StartMail([&](practice::MailScenario& mail) { mail.windows = c.windows; });
  EXPECT_EQ(CaptionOf(FindMailComposer()), c.composer) << c.name;
  EXPECT_EQ(CaptionOf(FindOpenMail()), c.openMail) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Mail, MailLocators, ::testing::ValuesIn(kMailLocatorsCases), ByCaseName());

TEST_F(Mail, CloseMailWindowsClosesComposersAndOpenMailsOnly) {
  StartMail([](practice::MailScenario& mail) {
    // Composers and open mails alternate here, so closing must go on past a window of the other
    // kind. The error window is there to show that other mail windows are left alone.
    mail.windows = {{Kind::OpenMail, "One", "x"},
                    {Kind::Composer, "Draft A", ""},
                    {Kind::OpenMail, "Two", "y"},
                    {Kind::Composer, "Draft B", ""},
                    {Kind::ErrorWindow, "", "a\r\nb"}};
  });
  CloseMailWindows();
  EXPECT_FALSE(LastWaitTimedOut());
  EXPECT_EQ(FindMailComposer(), 0u);
  EXPECT_EQ(FindOpenMail(), 0u);
  EXPECT_NE(FindChatRoom(), 0u);
  EXPECT_NE(Child("Error"), 0u);
  // The screen name can still be read, so closing the mail windows has not disturbed the client's
  // main window.
  EXPECT_EQ(GetScreenName(), u"Jo");
}

TEST_F(Mail, CloseMailWindowsAsksAgainUntilTheLimitWhileTheClientAsks) {
  ASSERT_TRUE(SetWaitLimit(5'000));
  StartMail([](practice::MailScenario& mail) {
    mail.windows = {{Kind::Composer, "Draft", ""}, {Kind::OpenMail, "One", "x"}};
  });
  // The member has typed into the draft: the client asks before closing.
  win::Hwnd recipients = calls::Child(Child("Draft"), "_AOL_Edit");
  win::sim::RunOnThread(client_, [&] { win::SetWindowTextA(recipients, "Pat"); });
  win::sim::StartCallRecord();
  CloseMailWindows();
  win::sim::StopCallRecord();
  EXPECT_TRUE(LastWaitTimedOut());
  int closes = 0;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.message == win::WM_CLOSE && call.caption == "Draft") ++closes;
  }
  EXPECT_GT(closes, 1);
  EXPECT_NE(FindMailComposer(), 0u);  // nothing the member typed is lost
  EXPECT_EQ(TextOf(recipients), "Pat");
  EXPECT_EQ(FindOpenMail(), 0u);
  EXPECT_NE(win::FindWindowA("#32770", "America Online"), 0u);
}

}  // namespace
}  // namespace tolvenar::testing
