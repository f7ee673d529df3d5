// Toolbar popup sessions: icon 3's entries chosen, a profile fetched and a
// missing one, mail preferences set, parental controls tested.
#include <functional>

#include "client/client.h"
#include "client/wait.h"
#include "nav/nav.h"
#include "platform/ansi.h"
#include "sessions/library_scenarios.h"

namespace library_scenarios {
namespace {

// A popup menu still open when the next one is asked for would take the
// next keys; a caller waits for it to close, handling its own events.
void UntilNoMenuIsOpen() {
  tolvenar::wait::Until(
      [] { return win::IsWindowVisible(win::FindWindowA("#32768", nullptr)) != 1; });
}

// The member's own use of the client, through its menus and link as a
// user would, each step awaited.
win::Hwnd Awaited(const std::function<win::Hwnd()>& find) {
  win::Hwnd found = 0;
  tolvenar::wait::Until([&] {
    found = find();
    return found != 0;
  });
  return found;
}

win::Hwnd ClientWindow(const char* caption) {
  const win::Hwnd frame = win::FindWindowA("AOL Frame25", nullptr);
  const win::Hwnd mdi = win::FindWindowExA(frame, 0, "MDIClient", nullptr);
  return mdi == 0 ? 0 : win::FindWindowExA(mdi, 0, "AOL Child", caption);
}

std::string Text(win::Hwnd window) { return ansi::FromUtf16(tolvenar::GetText(window)); }

// Each of the member's windows as it stands: missing, or its caption and
// the text the member cares about.
std::string Kept(const char* what, win::Hwnd window, const std::string& text) {
  if (!win::IsWindow(window)) return std::string(what) + " closed";
  return std::string(what) + " kept: " + text;
}

std::string CursorAt() {
  win::Point cursor;
  if (!win::GetCursorPos(&cursor)) return "cursor unknown";
  return "cursor at " + std::to_string(cursor.x) + "," + std::to_string(cursor.y);
}

// What a pick left behind as it returned: a menu still on screen, or not.
std::string MenuLeft() {
  return win::IsWindowVisible(win::FindWindowA("#32768", nullptr)) == 1 ? "menu still open"
                                                                        : "menu closed";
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
                      tolvenar::PickIcon3MenuItem5, tolvenar::PickIcon3MenuLastSubitem}) {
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
  session.expectedResults = {"cursor back",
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

  Scenario member;
  member.name = "TheMembersOwnWindowsAreLeftAlone";
  member.client = "two-profiles";
  member.run = [](std::vector<std::string>& results) {
    // The member looks up a profile, then starts typing the next name.
    tolvenar::ChooseToolbarPopupItem(10, {win::VK_UP, win::VK_UP});
    const win::Hwnd request = Awaited([] { return ClientWindow("Get a Member's Profile"); });
    // Another process's window can be seen before its controls are in.
    const win::Hwnd entry =
        Awaited([request] { return win::FindWindowExA(request, 0, "_AOL_Edit", nullptr); });
    const win::Hwnd ok =
        Awaited([request] { return win::FindWindowExA(request, 0, "_AOL_Icon", nullptr); });
    std::u16string pat = u"Pat Lee";
    tolvenar::SetText(entry, pat);
    tolvenar::ClickWindow(ok);
    const win::Hwnd profile = Awaited([] { return ClientWindow("Member Profile"); });
    std::u16string next = u"Sam";
    tolvenar::SetText(entry, next);
    UntilNoMenuIsOpen();
    // Their preferences, and their parental controls with its answer.
    tolvenar::ChooseToolbarPopupItem(6, {win::VK_DOWN, win::VK_DOWN, win::VK_DOWN});
    const win::Hwnd preferences = Awaited([] { return ClientWindow("Preferences"); });
    UntilNoMenuIsOpen();
    std::u16string link = u"aol://4344:1580.prntcon.12263709.564517913";
    tolvenar::GotoKeyword(link);
    const win::Hwnd controls = Awaited([] { return ClientWindow("Parental Controls"); });
    const win::Hwnd icon =
        Awaited([controls] { return win::FindWindowExA(controls, 0, "_AOL_Icon", nullptr); });
    win::PostMessageA(icon, win::WM_LBUTTONDOWN, 0, 0);
    win::PostMessageA(icon, win::WM_LBUTTONUP, 0, 0);
    const win::Hwnd answer =
        Awaited([] { return win::FindWindowA("_AOL_Modal", "Parental Controls"); });

    std::u16string jo = u"Jo Smith";
    results.push_back(ansi::FromUtf16(tolvenar::GetMemberProfile(jo)));
    tolvenar::SetMailPreferences();
    results.push_back(std::to_string(tolvenar::CheckParentalControls()));
    results.push_back(tolvenar::LastWaitTimedOut() ? "timed out" : "in time");
    tolvenar::Pause(1);  // the closes the calls posted, handled
    results.push_back(Kept("request", request, Text(entry)));
    results.push_back(
        Kept("profile", profile, Text(win::FindWindowExA(profile, 0, "_AOL_View", nullptr))));
    results.push_back(Kept("preferences", preferences, Text(preferences)));
    results.push_back(Kept("parental controls", controls, Text(controls)));
    results.push_back(
        Kept("answer", answer, Text(win::FindWindowExA(answer, 0, "_AOL_Static", nullptr))));
    for (const win::Hwnd window : {answer, controls, preferences, profile, request}) {
      tolvenar::PostClose(window);
    }
  };
  member.expectedResults = {"Member Name: Jo Smith\r\nLocation: Lakeside\r\nHobbies: chess, kites",
                            "-1",
                            "in time",
                            "request kept: Sam",
                            "profile kept: Member Name: Pat Lee\r\nLocation: Hilltop",
                            "preferences kept: Preferences",
                            "parental controls kept: Parental Controls",
                            "answer kept: Set Parental Controls"};
  member.expectedTranscript = {
      "menu|People|Get a Member's Profile",
      "profile|Get a Member's Profile|Pat Lee",
      "menu|My AOL|Preferences",
      "keyword||aol://4344:1580.prntcon.12263709.564517913",
      "menu|People|Get a Member's Profile",
      "profile|Get a Member's Profile|Jo Smith",
      "menu|My AOL|Preferences",
      "mail preferences|Mail Preferences|0 -1 1 0 1 0",
      "keyword||aol://4344:1580.prntcon.12263709.564517913",
  };
  // Picks straight after one another, as a script would run them: each
  // finishes with its own menu before the next clicks, and the cursor is
  // still where the member left it once the menus have gone.
  Scenario inARow;
  inARow.name = "PopupPicksInARow";
  inARow.client = "default";
  inARow.run = [](std::vector<std::string>& results) {
    win::SetCursorPos(123, 234);
    tolvenar::PickIcon3MenuItem2();
    results.push_back(MenuLeft());
    std::u16string jo = u"Jo Smith";
    results.push_back(ansi::FromUtf16(tolvenar::GetMemberProfile(jo)));
    tolvenar::PickIcon3MenuItem4();
    tolvenar::PickIcon3MenuItem5();
    tolvenar::PickIcon3MenuLastSubitem();
    results.push_back(MenuLeft());
    results.push_back(tolvenar::LastWaitTimedOut() ? "timed out" : "in time");
    tolvenar::Pause(1);  // long after every menu has closed
    results.push_back(CursorAt());
  };
  inARow.expectedResults = {"menu closed",
                            "Member Name: Jo Smith\r\nLocation: Lakeside\r\nHobbies: chess, kites",
                            "menu closed", "in time", "cursor at 123,234"};
  inARow.expectedTranscript = {
      "menu|Mail Center|Write Mail",
      "menu|People|Get a Member's Profile",
      "profile|Get a Member's Profile|Jo Smith",
      "menu|Mail Center|Sent Mail",
      "menu|Mail Center|Address Book",
      "menu|Mail Center|Stationery",
  };
  // The client building its windows in the other order, in its own time:
  // the preferences' labels before their icons, the profile's caption
  // before its view.
  Scenario iconsLater;
  iconsLater.name = "PreferencesWhoseIconsComeAfterTheLabels";
  iconsLater.client = "preferences-icons-after-statics";
  iconsLater.run = [](std::vector<std::string>& results) {
    tolvenar::SetMailPreferences();
    results.push_back(tolvenar::LastWaitTimedOut() ? "timed out" : "in time");
  };
  iconsLater.expectedResults = {"in time"};
  iconsLater.expectedTranscript = {
      "menu|My AOL|Preferences",
      "mail preferences|Mail Preferences|0 -1 1 0 1 0",
  };

  Scenario viewLater;
  viewLater.name = "ProfileWhoseViewComesAfterTheCaption";
  viewLater.client = "profile-view-after-caption";
  viewLater.run = [](std::vector<std::string>& results) {
    std::u16string jo = u"Jo Smith";
    results.push_back(ansi::FromUtf16(tolvenar::GetMemberProfile(jo)));
    results.push_back(tolvenar::LastWaitTimedOut() ? "timed out" : "in time");
  };
  viewLater.expectedResults = {
      "Member Name: Jo Smith\r\nLocation: Lakeside\r\nHobbies: chess, kites", "in time"};
  viewLater.expectedTranscript = {
      "menu|People|Get a Member's Profile",
      "profile|Get a Member's Profile|Jo Smith",
  };
  return {session, member, inARow, iconsLater, viewLater};
}

}  // namespace library_scenarios
