// The practice client with instant messages: scenarios built from "im",
// the transcript as lines, and the messages the library sent.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/wait.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"
#include "tests/support/transcript.h"

namespace tolvenar::testing {

class ImDesktop : public SimDesktop {
 protected:
  void TearDown() override {
    SetWaitLimit(kDefaultWaitLimitMs);
    SimDesktop::TearDown();
  }

  void StartIm(const std::function<void(practice::Scenario&)>& change = {}) {
    practice::Scenario scenario;
    ASSERT_TRUE(practice::Scenario::Named("im", scenario));
    scenario.screenName = "Jo";
    if (change) change(scenario);
    StartClient(scenario);
  }

  // The messages sent and posted while recording, without the reads of
  // texts (their number depends on how often a wait looked).
  static std::vector<std::string> Messages() {
    std::vector<std::string> lines;
    for (const auto& call : win::sim::RecordedCalls()) {
      if ((call.routine == "SendMessageA" || call.routine == "PostMessageA") &&
          call.message != win::WM_GETTEXT && call.message != win::WM_GETTEXTLENGTH) {
        lines.push_back(win::sim::Describe(call));
      }
    }
    return lines;
  }

  // The messages of a send to Bob: the keyword that opens the send window,
  // the text, and the click on its send icon.
  static std::vector<std::string> SendToBobMessages(const std::string& text) {
    return {
        R"(SendMessageA Edit "" WM_SETTEXT 0 text "aol://9293:Bob")",
        R"(SendMessageA Edit "aol://9293:Bob" WM_CHAR 32 0)",
        R"(SendMessageA Edit " aol://9293:Bob" WM_CHAR 13 0)",
        R"(SendMessageA RICHCNTL "" WM_SETTEXT 0 text ")" + text + R"(")",
        R"(SendMessageA _AOL_Icon "Icon 9" WM_LBUTTONDOWN 0 zero32)",
        R"(SendMessageA _AOL_Icon "Icon 9" WM_LBUTTONUP 0 zero32)",
    };
  }

  static win::Hwnd SendWindow() {
    const win::Hwnd mdi = win::FindWindowExA(practice::Frame(), 0, "MDIClient", nullptr);
    return win::FindWindowExA(mdi, 0, "AOL Child", "Send Instant Message");
  }
  static win::Hwnd Dialog() { return win::FindWindowA("#32770", "America Online"); }
  // What the client does in its own time after an operation.
  static void Settle() { win::sim::RunUntil(win::sim::NowMs() + 2'000); }
};

}  // namespace tolvenar::testing
