// The client keeps its newest or last activated window in front: the
// locators take the front-most of several candidates, and the member's
// windows stay theirs whether they are in front of the library's or behind.
#include "client/client.h"
#include "im/im.h"
#include "mail/mail.h"
#include "platform/ansi.h"
#include "sessions/library_scenarios.h"

namespace library_scenarios {
namespace {

// A failed lookup becomes "none", so it shows up as a plain mismatch against the expected caption.
std::string CaptionOf(win::Hwnd window) {
  return window == 0 ? "none" : ansi::FromUtf16(tolvenar::GetCaption(window));
}

// Two checks of the same choice: the caption shows which room FindChatRoom picks, and the
// transcript shows where the line really went, since SendChat is given no window.
Scenario TheRoomBroughtForwardIsTheChatRoom() {
  Scenario s;
  s.name = "TheRoomBroughtForwardIsTheChatRoom";
  s.client = "lobby-2-brought-forward";
  s.run = [](std::vector<std::string>& results) {
    results.push_back(CaptionOf(tolvenar::FindChatRoom()));
    std::u16string line = u"hi";
    tolvenar::SendChat(line);
  };
  s.expectedResults = {"Town Square - Lobby 2"};
  s.expectedTranscript = {"chat|Town Square - Lobby 2|hi"};
  return s;
}

// The screen name set for the session must come back from GetScreenName, and the room lookup must
// still give a room and not the welcome window.
Scenario TheWelcomeWindowBehindTheRooms() {
  Scenario s;
  s.name = "TheWelcomeWindowBehindTheRoomsGivesTheScreenName";
  s.client = "welcome-behind";
  s.screenName = "Jo";
  s.run = [](std::vector<std::string>& results) {
    results.push_back(ansi::FromUtf16(tolvenar::GetScreenName()));
    results.push_back(CaptionOf(tolvenar::FindChatRoom()));
  };
  s.expectedResults = {"Jo", "Town Square - Lobby 1"};
  return s;
}

// Only the caption of the window found is compared, so picking the other conversation would show
// as a different sender.
Scenario TheFrontConversationIsTheImWindow() {
  Scenario s;
  s.name = "TheFrontConversationIsTheImWindow";
  s.client = "im-two-conversations";
  s.run = [](std::vector<std::string>& results) {
    results.push_back(CaptionOf(tolvenar::FindImWindow()));
  };
  s.expectedResults = {"Instant Message From: Cy"};
  return s;
}

// Nothing is typed or sent here, so the caption is the whole check and no transcript lines are
// set.
Scenario TheFrontComposerIsFound() {
  Scenario s;
  s.name = "TheFrontComposerIsFound";
  s.client = "mail-two-composers";
  s.run = [](std::vector<std::string>& results) {
    results.push_back(CaptionOf(tolvenar::FindMailComposer()));
  };
  s.expectedResults = {"Write Mail"};
  return s;
}

}  // namespace

// The builders only describe sessions; the steps run when the run member is called. Their lambdas
// capture nothing, so they stay valid after the builder's local Scenario is gone.
std::vector<Scenario> FrontMostSessions() {
  return {TheRoomBroughtForwardIsTheChatRoom(), TheWelcomeWindowBehindTheRooms(),
          TheFrontConversationIsTheImWindow(), TheFrontComposerIsFound()};
}

}  // namespace library_scenarios
