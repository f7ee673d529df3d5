// The client going away in the middle of an operation: its process ending,
// it ceasing to answer, or the window being read closing. A list read is
// not continued past the first entry the client gave no answer for; a
// request whose text could not be written is not sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "chat/chat.h"
#include "client/client.h"
#include "client/outcome.h"
#include "client/wait.h"
#include "im/im.h"
#include "mail/mail.h"
#include "mailbox/mailbox.h"
#include "nav/nav.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"
#include "tests/sim/mailbox_fixture.h"

// The case tables here are laid out by hand, a row a case.
// clang-format off

namespace tolvenar {
// An outcome by its name in a failure's message.
inline void PrintTo(Outcome outcome, std::ostream* out) { *out << OutcomeName(outcome); }

namespace testing {
namespace {

using Matches = std::function<bool(const win::sim::Call&)>;
using Fault = std::function<void(const win::sim::Call&)>;

struct PendingFault {
  int left;
  Matches matches;
  Fault fault;
};

void Arm(const std::shared_ptr<PendingFault>& pending) {
  win::sim::BeforeRecordedCall(1, [pending](const win::sim::Call& call) {
    if (pending->matches(call) && --pending->left == 0) {
      pending->fault(call);
    } else {
      Arm(pending);
    }
  });
}

// Runs `fault` once, just before the n-th (from 1) recorded call that
// `matches`; the call record must be on.
void BeforeNthCall(int n, Matches matches, Fault fault) {
  Arm(std::make_shared<PendingFault>(PendingFault{n, std::move(matches), std::move(fault)}));
}

// Runs `fault` once, just before the call that follows the n-th (from 1)
// recorded call that `matches`: right after that call has been made.
void AfterNthCall(int n, Matches matches, Fault fault) {
  auto seen = std::make_shared<bool>(false);
  auto clickSeen = [seen, n, matches, count = 0](const win::sim::Call& call) mutable {
    if (*seen) return true;
    if (matches(call) && ++count == n) *seen = true;
    return false;
  };
  BeforeNthCall(1, clickSeen, std::move(fault));
}

Matches Message(win::Uint message) {
  return [message](const win::sim::Call& call) {
    return call.routine == "SendMessageA" && call.message == message;
  };
}

// ListCloses: the window the call is made to closes (a list, or a box).
enum class Goes { ProcessEnds, StopsAnswering, ListCloses };

constexpr std::int32_t kLimitMs = 2'000;

class ClientVanishing : public MailboxTest {
 protected:
  void SetUp() override {
    MailboxTest::SetUp();
    SetWaitLimit(kLimitMs);
  }
  void TearDown() override {
    win::sim::BeforeRecordedCall(0, {});
    SetWaitLimit(kDefaultWaitLimitMs);
    MailboxTest::TearDown();
  }

  Fault Make(Goes goes) {
    const win::sim::ThreadId client = client_;
    return [goes, client](const win::sim::Call& call) {
      switch (goes) {
        case Goes::ProcessEnds:
          win::sim::EndProcess(client);
          break;
        case Goes::StopsAnswering:
          // Just past one send's limit: the send gives up, and the client
          // answers what follows.
          win::sim::StopAnswering(client, kLimitMs + 500);
          break;
        case Goes::ListCloses: {
          const win::Hwnd list = call.window;
          win::sim::RunOnThread(client, [list] { win::DestroyWindow(list); });
          break;
        }
      }
    };
  }

 public:
  using MailboxTest::form_;
  using MailboxTest::StartWithPages;
  using MailboxTest::StartWithSavedMail;
  using SimDesktop::StartClient;
};

struct Reader {
  const char* name;
  std::function<void(ClientVanishing&)> start;
  std::function<std::string(ClientVanishing&)> list;
  win::Uint askedPerEntry;
  std::string expected;  // the entries before the fault
};

void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

std::string ListedInto(forms::ListBox& box, void (*reader)(forms::ListBox&)) {
  reader(box);
  return Entries(box);
}

const Texts kPage = {"0\tA\ta", "1\tB\t", "2\tC\tc", "3\tD\td"};

const Reader kReaders[] = {
    {"ListChatMembers", [](ClientVanishing& t) { t.StartClient("default", "Jo"); },
     [](ClientVanishing& t) {
       ListChatMembers(t.form_.list, -1);
       return Entries(t.form_.list);
     },
     win::LB_GETITEMDATA, "[Jo][Guide Tolvenar]"},
    {"ListChatMembersToCombo", [](ClientVanishing& t) { t.StartClient("default", "Jo"); },
     [](ClientVanishing& t) {
       ListChatMembersToCombo(t.form_.combo, -1);
       return Entries(t.form_.combo);
     },
     win::LB_GETITEMDATA, "[Jo][Guide Tolvenar]"},
    {"ListMailboxPage1Length", [](ClientVanishing& t) { t.StartWithPages({kPage}); },
     [](ClientVanishing& t) { return ListedInto(t.form_.list, ListMailboxPage1); },
     win::LB_GETTEXTLEN, "[a][]"},
    {"ListMailboxPage1Text", [](ClientVanishing& t) { t.StartWithPages({kPage}); },
     [](ClientVanishing& t) { return ListedInto(t.form_.list, ListMailboxPage1); },
     win::LB_GETTEXT, "[a][]"},
    {"ListMailboxPage3", [](ClientVanishing& t) { t.StartWithPages({{}, {}, kPage}); },
     [](ClientVanishing& t) { return ListedInto(t.form_.list, ListMailboxPage3); },
     win::LB_GETTEXT, "[a][]"},
    {"ListSavedMail", [](ClientVanishing& t) { t.StartWithSavedMail(kPage); },
     [](ClientVanishing& t) { return ListedInto(t.form_.list, ListSavedMail); },
     win::LB_GETTEXT, "[a][]"},
};

class AListRead : public ClientVanishing,
                  public ::testing::WithParamInterface<std::tuple<Reader, Goes>> {};

// The client goes just before the reader asks for the third entry: the
// first two are listed, and no empty ones for the entries it no longer
// answers for. The second is a genuine empty entry and still comes through
// as one.
TEST_P(AListRead, EndsAtTheFirstEntryTheClientGaveNoAnswerFor) {
  const auto& [reader, goes] = GetParam();
  reader.start(*this);
  win::sim::StartCallRecord();
  BeforeNthCall(3, Message(reader.askedPerEntry), Make(goes));
  EXPECT_EQ(reader.list(*this), reader.expected);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Reader, Goes>>& info) {
  static const char* const kGoes[] = {"ProcessEnds", "StopsAnswering", "ListCloses"};
  return std::string(std::get<0>(info.param).name) + "_" +
         kGoes[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Readers, AListRead,
    ::testing::Combine(::testing::ValuesIn(kReaders),
                       ::testing::Values(Goes::ProcessEnds, Goes::StopsAnswering,
                                         Goes::ListCloses)),
    CaseName);

// A request goes only as it was written: when a box of it closes (or the
// client stops answering for a moment) just before the library writes it,
// nothing is sent (no Send, no Enter), the operation gives its empty result
// and its outcome says that a field was not written. The member's own text
// in the box is never sent in its place.
struct Request {
  const char* name;
  const char* scenario;
  int boxWritten;  // which write (WM_SETTEXT or BM_SETCHECK) the fault precedes
  // The transcript kinds that mean the request reached the client, and how
  // many of them it gives when nothing goes wrong.
  std::vector<std::string> kinds;
  std::size_t sends;
  std::function<std::u16string()> run;  // the result, shown as text
  // What the member has typed into the box before the call, if anything.
  std::function<void()> memberTyped = {};
};

std::vector<std::string> RequestsReceived(const std::vector<std::string>& kinds) {
  std::vector<std::string> received;
  for (const auto& entry : practice::Transcript()) {
    if (std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end()) {
      received.push_back(entry.kind + ": " + entry.text);
    }
  }
  return received;
}

const std::vector<std::string> kMail = {"mail", "mail error"};

const Request kRequests[] = {
    {"CheckScreenNameByMailRecipients", "mail", 1, kMail, 1,
     [] {
       std::u16string name = u"Nobody  Here";
       return CheckScreenNameByMail(name) == 0 ? u"" : u"listed";
     }},
    {"SendMailSubject", "mail", 2, kMail, 1,
     [] {
       std::u16string to = u"Bob", subject = u"Lunch", message = u"at noon";
       SendMail(to, subject, message);
       return std::u16string();
     }},
    {"SendMailMessage", "mail", 3, kMail, 1,
     [] {
       std::u16string to = u"Bob", subject = u"Lunch", message = u"at noon";
       SendMail(to, subject, message);
       return std::u16string();
     }},
    {"GetMemberProfile", "default", 1, {"profile"}, 1,
     [] {
       std::u16string name = u"Jo Smith";
       return GetMemberProfile(name);
     }},
    {"ForwardMailSubject", "mail", 1, kMail, 1,
     [] {
       std::u16string to = u"Bob", message = u"look";
       ForwardMail(to, message, -1);
       return std::u16string();
     }},
    {"ForwardMailRecipients", "mail", 2, kMail, 1,
     [] {
       std::u16string to = u"Bob", message = u"look";
       ForwardMail(to, message, -1);
       return std::u16string();
     }},
    {"ForwardMailMessage", "mail", 3, kMail, 1,
     [] {
       std::u16string to = u"Bob", message = u"look";
       ForwardMail(to, message, -1);
       return std::u16string();
     }},
    // The link, then the message.
    {"SendImLink", "im", 1, {"keyword", "im"}, 2,
     [] {
       std::u16string message = u"hello";
       SendIm(u"Bob", message);
       return std::u16string();
     }},
    {"SendImMessage", "im", 2, {"im"}, 1,
     [] {
       std::u16string message = u"hello";
       SendIm(u"Bob", message);
       return std::u16string();
     }},
    {"SendChat", "default", 1, {"chat"}, 1,
     [] {
       std::u16string line = u"hello";
       SendChat(line);
       return std::u16string();
     },
     [] {
       const win::Hwnd input = win::FindWindowExA(
           FindChatRoom(), win::FindWindowExA(FindChatRoom(), 0, "RICHCNTL", nullptr),
           "RICHCNTL", nullptr);
       win::SetWindowTextA(input, "half a li");
     }},
    // The text stops at the line the client could not take.
    {"ScrollTextSecondLine", "default", 2, {"chat"}, 3,
     [] {
       ScrollText(u"first line\rsecond line\rthird line");
       return std::u16string();
     }},
    {"GotoKeyword", "default", 1, {"keyword"}, 1,
     [] {
       std::u16string keyword = u"news";
       GotoKeyword(keyword);
       return std::u16string();
     },
     [] {
       const win::Hwnd combo = win::FindWindowExA(
           win::FindWindowExA(win::FindWindowExA(practice::Frame(), 0, "AOL Toolbar", nullptr),
                              0, "_AOL_Toolbar", nullptr),
           0, "_AOL_Combobox", nullptr);
       win::SetWindowTextA(win::FindWindowExA(combo, 0, "Edit", nullptr), "weath");
     }},
    {"AnswerIm", "im", 1, {"reply"}, 1,
     [] {
       std::u16string reply = u"thanks";
       AnswerIm(reply);
       return std::u16string();
     }},
    {"CheckParentalControls", "default", 1, {"keyword"}, 1,
     [] { return CheckParentalControls() == 0 ? u"" : u"set"; }},
    {"SetMailPreferences", "default", 2, {"mail preferences"}, 1,
     [] {
       SetMailPreferences();
       return std::u16string();
     }},
};

void PrintTo(const Request& request, std::ostream* out) { *out << request.name; }

class ARequest : public ClientVanishing,
                 public ::testing::WithParamInterface<std::tuple<Request, Goes>> {};

class AnAnsweredRequest : public ClientVanishing,
                          public ::testing::WithParamInterface<Request> {};

// Without a fault each of them reaches the client, and is done.
TEST_P(AnAnsweredRequest, ReachesAClientThatAnswers) {
  const Request& request = GetParam();
  StartClient(request.scenario, "Jo");
  if (request.memberTyped) win::sim::RunOnThread(client_, request.memberTyped);
  {
    const wait::Operation call;
    request.run();
  }
  EXPECT_EQ(LastOutcome(), Outcome::Done);
  win::sim::RunUntil(win::sim::NowMs() + 30'000);
  EXPECT_EQ(RequestsReceived(request.kinds).size(), request.sends);
}

INSTANTIATE_TEST_SUITE_P(Requests, AnAnsweredRequest, ::testing::ValuesIn(kRequests),
                         [](const ::testing::TestParamInfo<Request>& info) {
                           return std::string(info.param.name);
                         });

TEST_P(ARequest, WhoseBoxCouldNotBeWrittenIsNotSent) {
  const auto& [request, goes] = GetParam();
  StartClient(request.scenario, "Jo");
  if (request.memberTyped) win::sim::RunOnThread(client_, request.memberTyped);
  win::sim::StartCallRecord();
  BeforeNthCall(
      request.boxWritten,
      [](const win::sim::Call& call) {
        return call.routine == "SendMessageA" &&
               (call.message == win::WM_SETTEXT || call.message == win::BM_SETCHECK);
      },
      Make(goes));
  {
    const wait::Operation call;
    EXPECT_EQ(request.run(), u"");
  }
  EXPECT_EQ(LastOutcome(), Outcome::NotWritten);
  win::sim::StopCallRecord();
  // Whatever the client does once it answers again.
  win::sim::RunUntil(win::sim::NowMs() + 30'000);
  // A text of lines has sent those before the one it could not write.
  const std::size_t before = std::string(request.name) == "ScrollTextSecondLine" ? 1 : 0;
  EXPECT_EQ(RequestsReceived(request.kinds).size(), before);
}

std::string RequestCaseName(const ::testing::TestParamInfo<std::tuple<Request, Goes>>& info) {
  static const char* const kGoes[] = {"ProcessEnds", "StopsAnswering", "BoxCloses"};
  return std::string(std::get<0>(info.param).name) + "_" +
         kGoes[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ARequest,
    ::testing::Combine(::testing::ValuesIn(kRequests),
                       ::testing::Values(Goes::StopsAnswering, Goes::ListCloses)),
    RequestCaseName);

// A wait for what the operation's own click should bring ends as soon as
// the client it clicked has ended, instead of running to its limit; the
// operation gives its empty result.
struct ClickedWait {
  const char* name;
  const char* scenario;
  win::Uint click;  // the click (or key) after which the client ends
  int occurrence;
  std::function<std::u16string()> run;
};

const ClickedWait kClickedWaits[] = {
    {"SendMail", "mail", win::WM_LBUTTONUP, 1,
     [] {
       std::u16string to = u"Bob", subject = u"Lunch", message = u"at noon";
       SendMail(to, subject, message);
       return std::u16string();
     }},
    {"CheckScreenNameByMailAfterSend", "mail", win::WM_LBUTTONUP, 2,
     [] {
       std::u16string name = u"Nobody  Here";
       return CheckScreenNameByMail(name) == 0 ? u"" : u"listed";
     }},
    // The link to the member typed into the keyword box, then Enter.
    {"SendIm", "im", win::WM_CHAR, 2,
     [] {
       std::u16string to = u"Bob", message = u"hello";
       SendIm(to, message);
       return std::u16string();
     }},
    {"ClickMemberCheckbox", "chat-members", win::WM_LBUTTONDBLCLK, 1,
     [] {
       ClickMemberCheckbox(1);
       return std::u16string();
     }},
};

void PrintTo(const ClickedWait& wait, std::ostream* out) { *out << wait.name; }

class AWaitAfterAClick : public ClientVanishing,
                         public ::testing::WithParamInterface<ClickedWait> {};

TEST_P(AWaitAfterAClick, EndsAtOnceWhenTheClientClickedHasEnded) {
  const ClickedWait& wait = GetParam();
  SetWaitLimit(20'000);
  StartClient(wait.scenario, "Jo");
  win::sim::StartCallRecord();
  std::optional<std::uint64_t> endedAt;
  const win::sim::ThreadId client = client_;
  AfterNthCall(
      wait.occurrence,
      [&wait](const win::sim::Call& call) {
        return (call.routine == "SendMessageA" || call.routine == "PostMessageA") &&
               call.message == wait.click;
      },
      [&endedAt, client](const win::sim::Call&) {
        endedAt = win::sim::NowMs();
        win::sim::EndProcess(client);
      });
  EXPECT_EQ(wait.run(), u"");
  ASSERT_TRUE(endedAt.has_value()) << "the click never came";
  EXPECT_LT(win::sim::NowMs() - *endedAt, 1'000u);
  EXPECT_TRUE(LastWaitClientGone());
  EXPECT_FALSE(LastWaitTimedOut());
}

INSTANTIATE_TEST_SUITE_P(Operations, AWaitAfterAClick, ::testing::ValuesIn(kClickedWaits),
                         [](const ::testing::TestParamInfo<ClickedWait>& info) {
                           return std::string(info.param.name);
                         });

// A client that has only stopped answering may answer again: the wait
// still runs to its limit.
TEST_F(ClientVanishing, AWaitAfterAClickOnAClientThatStopsAnsweringRunsToItsLimit) {
  StartClient("mail", "Jo");
  win::sim::StartCallRecord();
  const win::sim::ThreadId client = client_;
  AfterNthCall(
      1,
      [](const win::sim::Call& call) {
        return call.routine == "PostMessageA" && call.message == win::WM_LBUTTONUP;
      },
      [client](const win::sim::Call&) { win::sim::StopAnswering(client, 600'000); });
  const std::uint64_t start = win::sim::NowMs();
  std::u16string to = u"Bob", subject = u"Lunch", message = u"at noon";
  SendMail(to, subject, message);
  EXPECT_GE(win::sim::NowMs() - start, static_cast<std::uint64_t>(kLimitMs));
  EXPECT_TRUE(LastWaitTimedOut());
  EXPECT_FALSE(LastWaitClientGone());
}

// Waiting for the member to enter a room is no wait for a click: with the
// client gone the member may start it again, so the wait runs to its
// limit, whichever client the operations before it worked with.
TEST_F(ClientVanishing, WaitingForTheMemberToEnterARoomRunsToItsLimit) {
  StartClient("default", "Jo");
  std::u16string text = u"hello";
  SendChat(text);
  win::sim::EndProcess(client_);
  const std::uint64_t start = win::sim::NowMs();
  std::u16string room = u"Town Square - Lobby 1";
  WaitForChatRoom(room);
  EXPECT_GE(win::sim::NowMs() - start, static_cast<std::uint64_t>(kLimitMs));
  EXPECT_TRUE(LastWaitTimedOut());
  EXPECT_FALSE(LastWaitClientGone());
}

}  // namespace
}  // namespace testing
}  // namespace tolvenar
