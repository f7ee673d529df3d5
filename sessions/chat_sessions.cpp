// Chat room sessions: the member list read out of the client's memory,
// member-window clicks, scrolled text and waiting for a room.
#include "chat/chat.h"
#include "client/client.h"
#include "client/outcome.h"
#include "client/wait.h"
#include "platform/ansi.h"
#include "sessions/library_scenarios.h"
#include "tests/support/form.h"

namespace library_scenarios {
namespace {

using tolvenar::testing::Entries;
using tolvenar::testing::TestForm;

const char kRoom[] = "Town Square - Lobby 1";

std::string Chat(const std::string& text) { return std::string("chat|") + kRoom + "|" + text; }

std::string YesNo(bool value) { return value ? "yes" : "no"; }

// "label value", built by appending (the cross compiler warns wrongly on a
// literal followed by a temporary string).
std::string Labelled(const char* label, const std::string& value) {
  std::string out = label;
  out += ' ';
  out += value;
  return out;
}

Scenario MembersAreReadOutOfTheClient() {
  Scenario s;
  s.name = "MembersAreReadOutOfTheClient";
  s.client = "chat-members";
  s.run = [](std::vector<std::string>& results) {
    TestForm form;
    form.Show();
    results.push_back(Labelled("count", std::to_string(tolvenar::CountChatMembers())));
    tolvenar::ListChatMembers(form.list, 0);
    results.push_back(Entries(form.list));
    tolvenar::ListChatMembersToCombo(form.combo, -1);
    results.push_back(Entries(form.combo));
    results.push_back(ansi::FromUtf16(form.combo.Text()));
  };
  // A 16-byte name comes whole, a longer one as its first 16 bytes; the
  // unreadable name block and the entry without item data give "".
  s.expectedResults = {"count 6", "[Jo Smith][ExactlySixteen16][A Name Longer Th][][]",
                       "[Jo Smith][TolvenarTester][ExactlySixteen16][A Name Longer Th][][]",
                       "Jo Smith"};
  return s;
}

Scenario MembersComeAndGoDuringAWalk(const std::string& client, const std::string& change,
                                     std::vector<std::string> expected) {
  Scenario s;
  s.name = client == "member-leaves-during-walk" ? "AMemberLeavesDuringAWalk"
                                                 : "AMemberJoinsDuringAWalk";
  s.client = client;
  s.run = [](std::vector<std::string>& results) {
    TestForm form;
    form.Show();
    tolvenar::ListChatMembers(form.list, -1);
    results.push_back(Entries(form.list));
    form.list.Clear();
    tolvenar::ListChatMembers(form.list, -1);
    results.push_back(Entries(form.list));
  };
  s.expectedResults = std::move(expected);
  s.expectedTranscript = {std::string("members|") + kRoom + "|" + change};
  return s;
}

// A member list that claims 0x7FFFFFFF entries: the walk reads no more
// than a room could hold, ends, and says it could not read them all.
Scenario AnOverstatedMemberListIsWalkedOnlySoFar() {
  Scenario s;
  s.name = "AnOverstatedMemberListIsWalkedOnlySoFar";
  s.client = "member-count-overstated";
  s.run = [](std::vector<std::string>& results) {
    TestForm form;
    form.Show();
    tolvenar::ListChatMembers(form.list, -1);
    results.push_back(Labelled("listed", std::to_string(form.list.ListCount())));
    results.push_back(tolvenar::OutcomeName(tolvenar::LastOutcome()));
    tolvenar::ClickMemberCheckboxByName(u"Nobody Here");
    results.push_back(tolvenar::OutcomeName(tolvenar::LastOutcome()));
  };
  s.expectedResults = {"listed 2000", "failed", "failed"};
  return s;
}

Scenario MemberCheckboxClickedByName() {
  Scenario s;
  s.name = "MemberCheckboxClickedByName";
  s.client = "default";
  s.run = [](std::vector<std::string>& results) {
    tolvenar::ClickMemberCheckboxByName(u"guide TOLVENAR");
    results.push_back(Labelled("timed out", YesNo(tolvenar::LastWaitTimedOut())));
    // Neither the member's own entry nor a name nobody carries is acted on.
    tolvenar::ClickMemberCheckboxByName(u"TolvenarTester");
    tolvenar::ClickMemberCheckboxByName(u"Nobody Here");
    tolvenar::Pause(1);
    results.push_back(Labelled("member window", YesNo(tolvenar::FindMemberWindow() != 0)));
  };
  s.expectedResults = {"timed out no", "member window no"};
  // Every pass reads, then clicks: clear, clicked, read set, clicked again.
  s.expectedTranscript = {"member|Guide Tolvenar|opened", "checkbox|Guide Tolvenar|checked",
                          "checkbox|Guide Tolvenar|cleared", "member|Guide Tolvenar|closed"};
  return s;
}

// The member has Practice Pal's window open; the call opens Guide
// Tolvenar's, which comes up in front, and the member brings theirs back
// to the front while the call runs.
Scenario MemberCheckboxBesideTheMembersOwnWindow() {
  Scenario s;
  s.name = "MemberCheckboxBesideTheMembersOwnMemberWindow";
  s.client = "member-window-open-to-front";
  s.run = [](std::vector<std::string>& results) {
    tolvenar::ClickMemberCheckbox(1);
    results.push_back(Labelled("timed out", YesNo(tolvenar::LastWaitTimedOut())));
    tolvenar::Pause(1);
    const win::Hwnd mdi =
        win::FindWindowExA(win::FindWindowA("AOL Frame25", nullptr), 0, "MDIClient", nullptr);
    const win::Hwnd theirs = win::FindWindowExA(mdi, 0, "AOL Child", "Practice Pal");
    results.push_back(Labelled("their window", YesNo(theirs != 0)));
    const win::Hwnd box = win::FindWindowExA(theirs, 0, "_AOL_Checkbox", nullptr);
    results.push_back(
        Labelled("their box", std::to_string(win::SendMessageA(box, win::BM_GETCHECK, 0, 0))));
  };
  s.expectedResults = {"timed out no", "their window yes", "their box 0"};
  s.expectedTranscript = {"member|Guide Tolvenar|opened", "checkbox|Guide Tolvenar|checked",
                          "checkbox|Guide Tolvenar|cleared", "member|Guide Tolvenar|closed"};
  return s;
}

Scenario ScrollTextPostsItsLongerLines() {
  Scenario s;
  s.name = "ScrollTextPostsItsLongerLines";
  s.client = "default";
  s.run = [](std::vector<std::string>&) {
    tolvenar::ScrollText(u"first line\r\nsecond line\r\nok\r\nfourth line\r\nfifth line");
    tolvenar::ScrollText(std::u16string(100, u'x'));
    tolvenar::ScrollText(u"abc");
  };
  s.expectedTranscript = {Chat("first line"), Chat("second line"), Chat("fourth line"),
                          Chat("fifth line"), Chat(std::string(92, 'x'))};
  return s;
}

Scenario WaitForChatRoom(const std::string& name, const std::string& client,
                         std::vector<std::string> transcript,
                         std::u16string wanted = u"Town Square",
                         std::vector<std::string> expected = {"townsquare", "timed out no",
                                                              "dialog no"}) {
  Scenario s;
  s.name = name;
  s.client = client;
  s.run = [wanted](std::vector<std::string>& results) {
    std::u16string room = wanted;
    tolvenar::WaitForChatRoom(room);
    results.push_back(ansi::FromUtf16(room));
    results.push_back(Labelled("timed out", YesNo(tolvenar::LastWaitTimedOut())));
    results.push_back(Labelled("dialog", YesNo(win::FindWindowA("#32770", "America Online") != 0)));
  };
  s.expectedResults = std::move(expected);
  s.expectedTranscript = std::move(transcript);
  return s;
}

}  // namespace

std::vector<Scenario> ChatSessions() {
  return {
      MembersAreReadOutOfTheClient(),
      MembersComeAndGoDuringAWalk(
          "member-leaves-during-walk", "Guide Tolvenar left",
          // The count was taken before the member left: the last lookup
          // finds no entry and reads nothing.
          {"[TolvenarTester][Practice Pal][]", "[TolvenarTester][Practice Pal]"}),
      MembersComeAndGoDuringAWalk("member-joins-during-walk", "Newcomer joined",
                                  {"[TolvenarTester][Guide Tolvenar][Practice Pal]",
                                   "[TolvenarTester][Guide Tolvenar][Practice Pal][Newcomer]"}),
      MemberCheckboxClickedByName(),
      AnOverstatedMemberListIsWalkedOnlySoFar(),
      MemberCheckboxBesideTheMembersOwnWindow(),
      ScrollTextPostsItsLongerLines(),
      WaitForChatRoom("WaitForChatRoomDismissesTheDialog", "message-dialog",
                      {"dialog|America Online|OK"}),
      WaitForChatRoom("WaitForChatRoomSeesTheRoomOpen", "room-opens-late", {}),
      // The room is open already; the dialog has no OK to press.
      WaitForChatRoom("WaitForChatRoomLeavesADialogWithoutOk", "message-dialog-without-ok", {},
                      u"Town Square - Lobby 1",
                      {"townsquare-lobby1", "timed out no", "dialog yes"}),
  };
}

}  // namespace library_scenarios
