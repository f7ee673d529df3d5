// Toolbar popup sessions: icon 3's entries chosen, a profile fetched and a
// missing one, mail preferences set, parental controls tested.
#include "client/client.h"
#include "client/wait.h"
#include "nav/nav.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "tests/scenarios/library_scenarios.h"

namespace library_scenarios {
namespace {

// A popup menu still open when the next one is asked for would take the
// next keys; a caller waits for it to close, handling its own events.
void UntilNoMenuIsOpen() {
  tolvenar::wait::Until([] {
    forms::DoEvents();
    return win::IsWindowVisible(win::FindWindowA("#32768", nullptr)) != 1;
  });
}

}  // namespace

std::vector<Scenario> PopupSessions() {
  Scenario session;
  session.name = "PopupsProfilesPreferencesParentalControls";
  session.client = "default";
  session.run = [](std::vector<std::string>& results) {
    // Each pick leaves the cursor where it found it.
    win::SetCursorPos(123, 234);
    bool cursorBack = true;
    for (auto pick : {tolvenar::PickIcon3MenuItem2, tolvenar::PickIcon3MenuItem4,
                      tolvenar::PickIcon3MenuItem5,
                      tolvenar::PickIcon3MenuLastSubitem}) {
      pick();
      win::Point cursor;
      win::GetCursorPos(&cursor);
      cursorBack = cursorBack && cursor.x == 123 && cursor.y == 234;
      UntilNoMenuIsOpen();
    }
    results.push_back(cursorBack ? "cursor back" : "cursor moved");
    std::u16string known = u"Jo Smith";
    results.push_back(ansi::FromUtf16(tolvenar::GetMemberProfile(known)));
    std::u16string unknown = u"Nobody Here";
    results.push_back(ansi::FromUtf16(tolvenar::GetMemberProfile(unknown)));
    tolvenar::SetMailPreferences();
    results.push_back(std::to_string(tolvenar::CheckParentalControls()));
    results.push_back(tolvenar::LastWaitTimedOut() ? "timed out" : "in time");
  };
  session.expectedResults = {
      "cursor back",
      "Member Name: Jo Smith\r\nLocation: Lakeside\r\nHobbies: chess, kites",
      "< No Profile >", "-1", "in time"};
  session.expectedTranscript = {
      "menu|Mail Center|Write Mail",
      "menu|Mail Center|Sent Mail",
      "menu|Mail Center|Address Book",
      "menu|Mail Center|Stationery",
      "menu|People|Get a Member's Profile",
      "profile|Get a Member's Profile|Jo Smith",
      "menu|People|Get a Member's Profile",
      "profile|Get a Member's Profile|Nobody Here",
      "menu|My AOL|Preferences",
      "mail preferences|Mail Preferences|0 -1 1 0 1 0",
      "keyword||aol://4344:1580.prntcon.12263709.564517913",
  };
  return {session};
}

}  // namespace library_scenarios
