// The mail error window and telling by mail whether a screen name exists,
// against the practice client.
#include <gtest/gtest.h>

#include "client/client.h"
#include "mail/mail.h"
#include "platform/ansi.h"
#include "tests/sim/mail_fixture.h"
#include "tests/support/case_names.h"

namespace tolvenar::testing {
namespace {

using MailErrors = MailDesktop;
using Kind = practice::MailWindowSpec::Kind;
using Lines = std::vector<std::string>;

struct MailErrorWindowCase {
  const char* name;
  const char* text;  // nullptr: no error window
  std::int32_t count;
  std::vector<const char16_t*> names;  // for n = 0, 1, 2, ...
};

const MailErrorWindowCase kMailErrorWindowCases[] = {
    {"two names",
     "Heading\r\nMail - not sent\r\nJoSmith - not known\r\nPat - gone",
     2,
     {u"", u"JoSmith", u"Pat", u""}},
    {"headings only", "Heading\r\nSecond", 0, {u"", u"", u""}},
    {"one line", "Heading", 0, {u"", u""}},
    {"still empty", "", 0, {u"", u""}},
    {"no window", nullptr, 0, {u"", u""}},
    {"odd dashes",
     "H\r\nH\r\nno dash here\r\n- leading\r\na- early\r\nab - ok\r\nx-y - z",
     5,
     {u"", u"", u"", u"", u"ab", u""}},
    {"line feeds taken off", "H\r\nH\r\nPat - gone\r\nSam - gone", 2, {u"", u"Pat", u"Sam", u""}},
};

class MailErrorWindow : public MailErrors,
                        public ::testing::WithParamInterface<MailErrorWindowCase> {};

TEST_P(MailErrorWindow, CountAndNamesReadTheLinesAfterTheHeadings) {
  const MailErrorWindowCase& c = GetParam();
  StartMail([&](practice::MailScenario& mail) {
    if (c.text != nullptr) mail.windows = {{Kind::ErrorWindow, "", c.text}};
  });
  EXPECT_EQ(CountMailErrors(), c.count) << c.name;
  for (std::int32_t n = 0; n < static_cast<std::int32_t>(c.names.size()); ++n) {
    const std::int32_t asked = n;
    EXPECT_EQ(GetMailErrorName(asked), c.names[static_cast<std::size_t>(n)])
        << c.name << " n=" << n;
    EXPECT_EQ(asked, n);
  }
  const std::int32_t negative = -1;
  EXPECT_EQ(GetMailErrorName(negative), u"") << c.name;
}

INSTANTIATE_TEST_SUITE_P(MailErrors, MailErrorWindow, ::testing::ValuesIn(kMailErrorWindowCases),
                         ByCaseName());

struct CheckScreenNameOfCase {
  const char* name;
  const char16_t* asked;
  practice::MailRejection rejected;
  std::int16_t result;  // 0 listed, -1 not
  const char16_t* nameAfter;
};

const CheckScreenNameOfCase kCheckScreenNameOfCases[] = {
    {"with a space", u"Jo Smith", {"JoSmith", "", "josmith"}, 0, u"JoSmith"},
    {"without", u"JoSmith", {"JoSmith", "", "Jo Smith"}, 0, u"JoSmith"},
    {"in capitals", u"JO SMITH", {"JoSmith", "", "JoSmith"}, 0, u"JOSMITH"},
    // A part of a listed name counts as listed.
    {"a part of a listed name", u"Jo", {"Jo", "", "JoSmith"}, 0, u"Jo"},
    {"not listed", u"Pat", {"Somebody", "", ""}, -1, u"Pat"},
    {"not listed with spaces", u" Pat  Lee ", {"Somebody", "", ""}, -1, u"PatLee"},
};

class CheckScreenNameOf : public MailErrors,
                          public ::testing::WithParamInterface<CheckScreenNameOfCase> {};

TEST_P(CheckScreenNameOf, LooksForTheNameWithoutSpacesOrCase) {
  const CheckScreenNameOfCase& c = GetParam();
  StartMail([&](practice::MailScenario& mail) { mail.rejected = {c.rejected}; });
  std::u16string name = c.asked;
  const std::string label = ansi::FromUtf16(name);
  EXPECT_EQ(CheckScreenNameByMail(name), c.result) << label;
  EXPECT_EQ(name, c.nameAfter) << label;
  EXPECT_FALSE(LastWaitTimedOut()) << label;
  LetTheClientFinish();
  // The error window, the unsent mail and the client's question are gone.
  EXPECT_EQ(Child("Error"), 0u) << label;
  EXPECT_EQ(Child("Write Mail"), 0u) << label;
  EXPECT_EQ(win::FindWindowA("#32770", "America Online"), 0u) << label;
  ASSERT_FALSE(practice::Transcript().empty()) << label;
  EXPECT_EQ(practice::Transcript().back().kind, "mail discarded") << label;
}

INSTANTIATE_TEST_SUITE_P(MailErrors, CheckScreenNameOf,
                         ::testing::ValuesIn(kCheckScreenNameOfCases), ByCaseName());

TEST_F(MailErrors, CheckScreenNameSendsClosesAndAnswersNo) {
  StartMail([](practice::MailScenario&) {});
  std::u16string name = u"Pat";
  win::sim::StartCallRecord();
  EXPECT_EQ(CheckScreenNameByMail(name), -1);
  win::sim::StopCallRecord();
  EXPECT_EQ(Messages(false), (Lines{
                                 R"(PostMessageA _AOL_Icon "Write" WM_LBUTTONDOWN 0 0)",
                                 R"(PostMessageA _AOL_Icon "Write" WM_LBUTTONUP 0 0)",
                                 R"(SendMessageA _AOL_Edit "" WM_SETTEXT 0 text "*, Pat")",
                                 R"(SendMessageA _AOL_Edit "" WM_SETTEXT 0 text "You alive?")",
                                 R"x(SendMessageA RICHCNTL "" WM_SETTEXT 0 text "=)")x",
                                 R"(SendMessageA _AOL_Icon "Send Now" WM_LBUTTONDOWN 0 zero32)",
                                 R"(SendMessageA _AOL_Icon "Send Now" WM_LBUTTONUP 0 zero32)",
                                 R"(PostMessageA AOL Child "Error" WM_CLOSE 0 0)",
                                 R"(PostMessageA AOL Child "Write Mail" WM_CLOSE 0 0)",
                                 R"(SendMessageA Button "&No" WM_KEYDOWN 32 zero32)",
                                 R"(SendMessageA Button "&No" WM_KEYUP 32 zero32)",
                             }));
  EXPECT_EQ(TranscriptLines(), (Lines{"mail error|*, Pat|*", "mail discarded|*, Pat|You alive?"}));
}

TEST_F(MailErrors, CheckScreenNameOfNoNameMailsNothing) {
  StartMail([](practice::MailScenario&) {});
  // Spaces alone shrink to an empty name, so both inputs must take the same early way out. The 0
  // is also the answer for a listed name, so it is the empty transcript that proves nothing was
  // mailed.
  for (const char16_t* blank : {u"", u"   "}) {
    std::u16string name = blank;
    EXPECT_EQ(CheckScreenNameByMail(name), 0);
    EXPECT_EQ(name, u"");
  }
  LetTheClientFinish();
  EXPECT_TRUE(TranscriptLines().empty());
}

// The check's own "Write Mail": the first that was not open at the start.
win::WndProc checksMailBase = nullptr;

// A client that neither closes the mail nor asks about it.
win::LResult WIN_CALLBACK KeepsTheMailOpen(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                           win::LParam lParam) {
  if (message == win::WM_CLOSE) return 0;
  return win::CallWindowProcA(checksMailBase, hwnd, message, wParam, lParam);
}

// Whatever answer it had, a check whose wait ends at the limit answers 0.
struct CheckScreenNameLimitCase {
  const char* name;
  std::function<void(practice::MailScenario&)> set;
  bool mailKeptOpen;
  Lines transcript;
};

const CheckScreenNameLimitCase kCheckScreenNameLimitCases[] = {
    {"new mail incomplete",
     [](practice::MailScenario& mail) { mail.composerIcons = 13; },
     false,
     {}},
    {"error never filled",
     [](practice::MailScenario& mail) { mail.errorFillDelayMs = 3'600'000; },
     false,
     {"mail error|*, Jo Smith|*", "mail discarded|*, Jo Smith|You alive?"}},
    {"no question and the mail stays",
     [](practice::MailScenario&) {},
     true,
     {"mail error|*, Jo Smith|*"}},
};

class CheckScreenNameLimit : public MailErrors,
                             public ::testing::WithParamInterface<CheckScreenNameLimitCase> {};

TEST_P(CheckScreenNameLimit, AnswersZero) {
  const CheckScreenNameLimitCase& c = GetParam();
  ASSERT_TRUE(SetWaitLimit(5'000));
  StartMail(c.set);
  if (c.mailKeptOpen) {
    win::sim::ScheduleAt(win::sim::NowMs() + 500, client_, [] {
      const win::Hwnd mail = Child("Write Mail");
      checksMailBase =
          reinterpret_cast<win::WndProc>(win::GetWindowLongPtrA(mail, win::GWLP_WNDPROC));
      win::SetWindowLongPtrA(mail, win::GWLP_WNDPROC,
                             reinterpret_cast<win::LParam>(&KeepsTheMailOpen));
    });
  }
  std::u16string name = u"Jo Smith";
  const std::uint64_t start = win::sim::NowMs();
  EXPECT_EQ(CheckScreenNameByMail(name), 0) << c.name;
  EXPECT_TRUE(LastWaitTimedOut()) << c.name;
  EXPECT_EQ(name, u"JoSmith") << c.name;
  EXPECT_LT(win::sim::NowMs() - start, 12'000u) << c.name;
  LetTheClientFinish();
  EXPECT_EQ(Child("Error"), 0u) << c.name;
  EXPECT_EQ(Child("Write Mail") != 0, c.mailKeptOpen) << c.name;
  EXPECT_EQ(TranscriptLines(), c.transcript) << c.name;
}

INSTANTIATE_TEST_SUITE_P(MailErrors, CheckScreenNameLimit,
                         ::testing::ValuesIn(kCheckScreenNameLimitCases), ByCaseName());

struct CheckScreenNameRejectedCase {
  const char* rejected;
  std::int16_t result;
  const char* names;  // the error window's
};

const CheckScreenNameRejectedCase kCheckScreenNameRejectedCases[] = {
    {"JoSmith", 0, "*, Jo Smith"},
    {"Somebody", -1, "*"},
};

class CheckScreenNameRejected : public MailErrors,
                                public ::testing::WithParamInterface<CheckScreenNameRejectedCase> {
};

TEST_P(CheckScreenNameRejected, EndsWhenTheClientClosesTheMailWithoutAsking) {
  const CheckScreenNameRejectedCase& c = GetParam();
  StartMail([&](practice::MailScenario& mail) {
    mail.askBeforeClosing = false;
    mail.rejected = {{c.rejected, "", ""}};
  });
  std::u16string name = u"Jo Smith";
  const std::uint64_t start = win::sim::NowMs();
  EXPECT_EQ(CheckScreenNameByMail(name), c.result) << c.rejected;
  EXPECT_FALSE(LastWaitTimedOut()) << c.rejected;
  // The mail is ready after 0.7 s and the error filled 0.3 s later.
  EXPECT_LT(win::sim::NowMs() - start, 2'000u) << c.rejected;
  LetTheClientFinish();
  EXPECT_EQ(Child("Write Mail"), 0u) << c.rejected;
  EXPECT_EQ(TranscriptLines(), (Lines{std::string("mail error|*, Jo Smith|") + c.names}))
      << c.rejected;
}

INSTANTIATE_TEST_SUITE_P(MailErrors, CheckScreenNameRejected,
                         ::testing::ValuesIn(kCheckScreenNameRejectedCases),
                         [](const auto& info) { return CaseName(info.param.rejected); });

TEST_F(MailErrors, CheckScreenNameWaitsForNoQuestionWhenTheMailHasGone) {
  StartMail([](practice::MailScenario& mail) { mail.errorFillDelayMs = 1'000; });
  // A client that throws the unsent mail away itself once it has failed.
  win::sim::ScheduleAt(win::sim::NowMs() + 1'200, client_,
                       [] { win::DestroyWindow(Child("Write Mail")); });
  std::u16string name = u"Pat";
  const std::uint64_t start = win::sim::NowMs();
  EXPECT_EQ(CheckScreenNameByMail(name), -1);
  EXPECT_FALSE(LastWaitTimedOut());
  EXPECT_LT(win::sim::NowMs() - start, 5'000u);
  EXPECT_EQ(Child("Error"), 0u);
}

}  // namespace
}  // namespace tolvenar::testing
