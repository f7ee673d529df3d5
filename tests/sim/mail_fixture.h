// The practice client with mail settings of a test's own, the call record
// as message lines, and the client's mail windows by caption.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/wait.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"
#include "tests/support/transcript.h"

namespace tolvenar::testing {

class MailDesktop : public SimDesktop {
 protected:
  void TearDown() override {
    SetWaitLimit(kDefaultWaitLimitMs);
    SimDesktop::TearDown();
  }

  // The default client (Welcome window and a chat room) with these mail
  // settings.
  void StartMail(const std::function<void(practice::MailScenario&)>& set) {
    StartWholeClient([&](practice::Scenario& scenario) { set(scenario.mail); });
  }
  // The same, where a test sets more than the mail.
  void StartWholeClient(const std::function<void(practice::Scenario&)>& set) {
    practice::Scenario scenario;
    practice::Scenario::Named("default", scenario);
    scenario.screenName = "Jo";
    set(scenario);
    StartClient(scenario);
  }

  // Whatever the client still does in its own time.
  static void LetTheClientFinish() { win::sim::RunUntil(win::sim::NowMs() + 2'000); }

  static win::Hwnd Mdi() { return win::FindWindowExA(practice::Frame(), 0, "MDIClient", nullptr); }
  static win::Hwnd Child(const char* caption) {
    return win::FindWindowExA(Mdi(), 0, "AOL Child", caption);
  }

  // The recorded messages, one line each; `reads` false leaves out the
  // text reads, whose number depends on how often a wait polled.
  static std::vector<std::string> Messages(bool reads = true) {
    std::vector<std::string> lines;
    for (const auto& call : win::sim::RecordedCalls()) {
      if (call.routine != "SendMessageA" && call.routine != "PostMessageA") {
        continue;
      }
      if (!reads && (call.message == win::WM_GETTEXT || call.message == win::WM_GETTEXTLENGTH)) {
        continue;
      }
      lines.push_back(win::sim::Describe(call));
    }
    return lines;
  }
};

}  // namespace tolvenar::testing
