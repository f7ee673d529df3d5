// Instant message sessions: one sent, one the client answers with its
// dialog, the availability of two members, and the open conversation read
// and answered.
#include "client/client.h"
#include "im/im.h"
#include "tests/scenarios/library_scenarios.h"

namespace library_scenarios {
namespace {

std::string Ansi(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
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
  return {session};
}

}  // namespace library_scenarios
