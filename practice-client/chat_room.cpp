// The practice client's chat rooms, their decoys and the Welcome window:
// the "AOL Child" windows a scenario lists, in its order.
#include "practice-client/chat_members.h"
#include "practice-client/core.h"

namespace practice {
namespace {

// Builds the chat area's windows from a scenario and lets a typed line appear in the room.
// StartChat registers the window classes first, then hands each child spec to MakeChild, which
// fills the window and leaves the member list to the chat_members functions. From then on the room
// runs on messages: Enter in a RICHCNTL reaches RichProc, and PostInput moves the text from input
// to display. NamedChat works earlier in the chain, turning a scenario name into the settings the
// rest reads.
win::WndProc baseEdit = nullptr;
win::WndProc baseStatic = nullptr;

// The room posts what its input holds: the display gains "name:<tab>text"
// at its end and the input is emptied.
void PostInput(win::Hwnd input) {
  const win::Hwnd room = win::GetParent(input);
  const win::Hwnd display = win::FindWindowExA(room, 0, "RICHCNTL", nullptr);
  if (display == 0 || display == input) return;
  const std::string text = core::WindowText(input);
  const std::int32_t end = win::GetWindowTextLengthA(display);
  const std::string line =
      (end > 0 ? "\r\n" : "") + core::CurrentScenario().screenName + ":\t" + text;
  // Appended where the text ends, not copied whole: a long session's
  // display grows by its lines only.
  win::SendMessageA(display, win::EM_SETSEL, static_cast<win::WParam>(end), end);
  win::SendMessageA(display, win::EM_REPLACESEL, 0, reinterpret_cast<win::LParam>(line.c_str()));
  win::SetWindowTextA(input, "");
  core::Record("chat", core::WindowText(room), text);
}

win::LResult WIN_CALLBACK RichProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                   win::LParam lParam) {
  if (message == win::WM_CHAR && wParam == 13) {
    PostInput(hwnd);
    return 0;
  }
  return win::CallWindowProcA(baseEdit, hwnd, message, wParam, lParam);
}

win::LResult WIN_CALLBACK StaticProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                     win::LParam lParam) {
  return win::CallWindowProcA(baseStatic, hwnd, message, wParam, lParam);
}

using core::kChild;
using core::Make;

void MakeChild(const ChildSpec& spec) {
  std::string caption = spec.caption;
  if (spec.kind == ChildKind::Welcome) {
    caption = "Welcome, " + core::CurrentScenario().screenName + "!";
  }
  const win::Hwnd child = core::MakeChildWindow(caption);
  const win::Dword display = kChild | win::WS_VSCROLL | win::ES_MULTILINE | win::ES_READONLY;
  const win::Dword input = kChild | win::WS_BORDER | win::ES_AUTOHSCROLL;
  switch (spec.kind) {
    case ChildKind::ChatRoom:
    case ChildKind::RoomWithoutInput: {
      const win::Hwnd shown = Make("RICHCNTL", "", display, {4, 4, 300, 200}, child);
      win::SendMessageA(shown, win::EM_SETLIMITTEXT, 0, 0);  // no limit
      if (spec.kind == ChildKind::ChatRoom) {
        Make("RICHCNTL", "", input, {4, 206, 300, 230}, child);
      }
      chat::AddMembers(
          Make("_AOL_Listbox", "", kChild | win::WS_BORDER, {306, 24, 410, 200}, child));
      core::MakeIcon(child, "Send", {306, 206, 410, 230});
      Make("_AOL_Static", chat::PeopleHere().c_str(), kChild, {306, 4, 410, 20}, child);
      break;
    }
    case ChildKind::DecoyThreeControls:
      Make("RICHCNTL", "", display, {4, 4, 300, 200}, child);
      chat::AddMembers(
          Make("_AOL_Listbox", "", kChild | win::WS_BORDER, {306, 24, 410, 200}, child));
      core::MakeIcon(child, "Send", {306, 206, 410, 230});
      break;
    case ChildKind::DecoyRoomCaption:
      Make("_AOL_Static", "This area is closed", kChild, {4, 4, 300, 20}, child);
      break;
    case ChildKind::Welcome:
      Make("_AOL_Static", "You have mail.", kChild, {4, 4, 300, 20}, child);
      break;
    case ChildKind::Plain: break;
  }
}

}  // namespace

namespace area {

// The classes must be registered before MakeChild uses them, and StartMembers must run before any
// member window opens because it resets the state that records those windows.
void StartChat(const Scenario& scenario) {
  baseEdit = core::RegisterSuper("RICHCNTL", "Edit", RichProc);
  chat::StartMembers();
  baseStatic = core::RegisterSuper("_AOL_Static", "Static", StaticProc);
  for (const ChildSpec& spec : scenario.children) MakeChild(spec);
  chat::OpenStartingMemberWindows();
  chat::ShowStartingDialog();
  if (scenario.chat.lateRoomAfterMs != 0) {
    const ChildSpec late{ChildKind::ChatRoom, scenario.chat.lateRoomCaption};
    // Captures the spec by copy, since the local is gone when the delay ends.
    core::After(scenario.chat.lateRoomAfterMs, [late] { MakeChild(late); });
  }
}

bool NamedChat(const std::string& name, Scenario& scenario) {
  if (!Scenario::Named("default", scenario)) return false;
  ChatScenario& chat = scenario.chat;
  if (name == "chat-members") {
    chat.members = {{"Jo Smith"},
                    {"", MemberRecord::Readable, true},
                    {"ExactlySixteen16"},
                    {"A Name Longer Than 16"},
                    {"Ghost", MemberRecord::UnreadableNameBlock},
                    {"Nobody", MemberRecord::NoItemData}};
  } else if (name == "member-name-into-unreadable-page") {
    chat.members = {
        {"Jo Smith"}, {"Straddling", MemberRecord::NameIntoUnreadablePage}, {"Practice Pal"}};
  } else if (name == "member-leaves-during-walk") {
    chat.leavesDuringWalk = "Guide Tolvenar";
  } else if (name == "member-joins-during-walk") {
    chat.joinsDuringWalk = "Newcomer";
  } else if (name == "member-window-never-opens") {
    chat.memberWindowOpens = false;
  } else if (name == "checkbox-stays-clear") {
    chat.checkboxFollowsClicks = false;
  } else if (name == "member-window-closes") {
    // The member closes it before its check box is ever set.
    chat.checkboxFollowsClicks = false;
    chat.memberWindowClosesAfterMs = 100;
  } else if (name == "message-dialog") {
    chat.dialogAtStart = {"The room you requested is full."};
  } else if (name == "message-dialog-without-ok") {
    chat.dialogAtStart = {"Your connection is slow."};
    chat.dialogAtStartButton = "Close";
  } else if (name == "member-window-open" || name == "member-window-open-to-front") {
    chat.memberWindowsAtStart = {"Practice Pal"};
    if (name != "member-window-open") chat.memberWindowsToFrontAfterMs = 50;
  } else if (name == "member-count-overstated") {
    chat.countOverstated = true;
  } else if (name == "room-opens-late") {
    scenario.children = {{ChildKind::Welcome, ""}};
    chat.lateRoomAfterMs = 500;
    chat.lateRoomCaption = "town square";
  } else if (name.rfind("crowd-", 0) == 0 && name.size() <= 10 &&
             name.find_first_not_of("0123456789", 6) == std::string::npos && name.size() > 6) {
    // A room of N members, the own one first: "crowd-23", "crowd-1000".
    const int members = std::stoi(name.substr(6));
    if (members < 1) return false;
    chat.members = {{"", MemberRecord::Readable, true}};
    for (int i = 1; i < members; ++i) {
      std::string number = std::to_string(i);
      number.insert(0, number.size() < 4 ? 4 - number.size() : 0, '0');
      chat.members.push_back({std::string("Member ").append(number)});
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace area
}  // namespace practice
