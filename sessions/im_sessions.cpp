// Instant message sessions: one sent, one the client answers with its
// dialog, the availability of two members, and the open conversation read
// and answered.
#include "client/client.h"
#include "client/wait.h"
#include "im/im.h"
#include "sessions/library_scenarios.h"

namespace library_scenarios {
namespace {

// Code units below 0x80 pass unchanged and each other one becomes a single '?', so a character
// stored as a surrogate pair gives two.
std::string Ansi(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// What became of the member's own windows: the send windows open and the
// text of the first (their draft), and whether their dialog is still up.
void NoteMembersWindows(std::vector<std::string>& results) {
  const win::Hwnd mdi =
      win::FindWindowExA(win::FindWindowA("AOL Frame25", nullptr), 0, "MDIClient", nullptr);
  int open = 0;
  win::Hwnd first = 0;
  for (win::Hwnd w = win::FindWindowExA(mdi, 0, "AOL Child", "Send Instant Message"); w != 0;
       w = win::FindWindowExA(mdi, w, "AOL Child", "Send Instant Message")) {
    if (first == 0) first = w;
    ++open;
  }
  results.push_back("send windows " + std::to_string(open));
  results.push_back("draft " +
                    Ansi(tolvenar::GetText(win::FindWindowExA(first, 0, "RICHCNTL", nullptr))));
  bool memberDialog = false;
  for (win::Hwnd d = win::FindWindowA("#32770", "America Online"); d != 0;
       d = win::FindWindowExA(0, d, "#32770", "America Online")) {
    if (win::FindWindowExA(d, 0, "Button", "Later") != 0) memberDialog = true;
  }
  results.push_back(memberDialog ? "member dialog open" : "member dialog gone");
}

// The member's draft and dialog come back in front of the windows the
// library's sends open, or ("im-member-windows-behind") stay behind them.
Scenario BesideTheMembersWindows(const char* name, const char* client) {
  Scenario session;
  session.name = name;
  session.client = client;
  session.screenName = "Jo";
  session.run = [](std::vector<std::string>& results) {
    std::u16string hello = u"hello";
    tolvenar::SendIm(u"Bob", hello);
    std::u16string boo = u"boo";
    tolvenar::SendIm(u"Ghost", boo);
    tolvenar::Pause(1);
    results.push_back("Bob " + std::to_string(tolvenar::CheckImAvailable(u"Bob")));
    results.push_back("Zed " + std::to_string(tolvenar::CheckImAvailable(u"Zed")));
    results.push_back(tolvenar::LastWaitTimedOut() ? "timed out" : "in time");
    tolvenar::Pause(1);
    NoteMembersWindows(results);
  };
  session.expectedResults = {"Bob -1",         "Zed 0",          "in time",
                             "send windows 1", "draft my draft", "member dialog open"};
  session.expectedTranscript = {
      "keyword||aol://9293:Bob", "im|Bob|hello", "keyword||aol://9293:Ghost", "dialog||OK",
      "keyword||aol://9293:Bob", "dialog||OK",   "keyword||aol://9293:Zed",   "dialog||OK",
  };
  return session;
}

Scenario AtTheLimitBesideTheMembersWindows() {
  Scenario session;
  session.name = "InstantMessageCheckAtTheLimitClosesOnlyItsOwnWindow";
  session.client = "im-member-windows-no-ok";
  session.screenName = "Jo";
  session.run = [](std::vector<std::string>& results) {
    const std::int32_t limit = tolvenar::GetWaitLimit();
    tolvenar::SetWaitLimit(2'000);
    results.push_back("Bob " + std::to_string(tolvenar::CheckImAvailable(u"Bob")));
    results.push_back(tolvenar::LastWaitTimedOut() ? "timed out" : "in time");
    tolvenar::SetWaitLimit(limit);
    tolvenar::Pause(1);
    NoteMembersWindows(results);
  };
  session.expectedResults = {"Bob 0", "timed out", "send windows 1", "draft my draft",
                             "member dialog open"};
  session.expectedTranscript = {"keyword||aol://9293:Bob"};
  return session;
}

}  // namespace

std::vector<Scenario> ImSessions() {
  Scenario session;
  session.name = "InstantMessagesSentCheckedReadAndAnswered";
  session.client = "im";
  session.screenName = "Jo";
  session.run = [](std::vector<std::string>& results) {
    std::u16string hello = u"hello";
    tolvenar::SendIm(u"Bob", hello);
    std::u16string boo = u"boo";
    tolvenar::SendIm(u"Ghost", boo);
    // Its keys were posted: the client handles them in its own time.
    tolvenar::Pause(1);
    tolvenar::SwitchImOffNamed(u"Bob");
    results.push_back("Bob " + std::to_string(tolvenar::CheckImAvailable(u"Bob")));
    results.push_back("Zed " + std::to_string(tolvenar::CheckImAvailable(u"Zed")));
    results.push_back(tolvenar::LastWaitTimedOut() ? "timed out" : "in time");
    results.push_back(Ansi(tolvenar::GetImSender()));
    results.push_back(Ansi(tolvenar::GetLastImMessage()));
    std::u16string thanks = u"thanks";
    tolvenar::AnswerIm(thanks);
  };
  session.expectedResults = {"Bob -1", "Zed 0", "in time", "Bob", "see you"};
  session.expectedTranscript = {
      "keyword||aol://9293:Bob",
      "im|Bob|hello",
      "keyword||aol://9293:Ghost",
      "dialog||OK",
      "keyword||aol://9293:$IM_OFF, Bob",
      "im|$IM_OFF, Bob|=)",
      "keyword||aol://9293:Bob",
      "dialog||OK",
      "keyword||aol://9293:Zed",
      "dialog||OK",
      "reply|Instant Message From: Bob|thanks",
  };
  return {
      session,
      BesideTheMembersWindows("InstantMessagesBesideTheMembersDraftAndDialog", "im-member-windows"),
      BesideTheMembersWindows("InstantMessagesInFrontOfTheMembersDraftAndDialog",
                              "im-member-windows-behind"),
      AtTheLimitBesideTheMembersWindows()};
}

}  // namespace library_scenarios
