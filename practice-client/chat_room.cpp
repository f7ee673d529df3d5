// The practice client's chat rooms, their decoys and the Welcome window:
// the "AOL Child" windows a scenario lists, in its order.
#include "practice-client/core.h"

namespace practice {
namespace {

win::WndProc baseEdit = nullptr;
win::WndProc baseListBox = nullptr;
win::WndProc baseStatic = nullptr;

// The room posts what its input holds: the display gains "name:<tab>text"
// at its end and the input is emptied.
void PostInput(win::Hwnd input) {
  const win::Hwnd room = win::GetParent(input);
  const win::Hwnd display = win::FindWindowExA(room, 0, "RICHCNTL", nullptr);
  if (display == 0 || display == input) return;
  const std::string text = core::WindowText(input);
  const std::int32_t end = win::GetWindowTextLengthA(display);
  const std::string line = (end > 0 ? "\r\n" : "") +
                           core::CurrentScenario().screenName + ":\t" + text;
  // Appended where the text ends, not copied whole: a long session's
  // display grows by its lines only.
  win::SendMessageA(display, win::EM_SETSEL, static_cast<win::WParam>(end), end);
  win::SendMessageA(display, win::EM_REPLACESEL, 0,
                    reinterpret_cast<win::LParam>(line.c_str()));
  win::SetWindowTextA(input, "");
  core::Record("chat", core::WindowText(room), text);
}

win::LResult WIN_CALLBACK RichProc(win::Hwnd hwnd, win::Uint message,
                                   win::WParam wParam, win::LParam lParam) {
  if (message == win::WM_CHAR && wParam == 13) {
    PostInput(hwnd);
    return 0;
  }
  return win::CallWindowProcA(baseEdit, hwnd, message, wParam, lParam);
}

win::LResult WIN_CALLBACK ListProc(win::Hwnd hwnd, win::Uint message,
                                   win::WParam wParam, win::LParam lParam) {
  return win::CallWindowProcA(baseListBox, hwnd, message, wParam, lParam);
}

win::LResult WIN_CALLBACK StaticProc(win::Hwnd hwnd, win::Uint message,
                                     win::WParam wParam, win::LParam lParam) {
  return win::CallWindowProcA(baseStatic, hwnd, message, wParam, lParam);
}

using core::kChild;
using core::Make;

void AddMembers(win::Hwnd list) {
  const std::string members[] = {core::CurrentScenario().screenName,
                                 "Guide Tolvenar", "Practice Pal"};
  for (const auto& member : members) {
    win::SendMessageA(list, win::LB_ADDSTRING, 0,
                      reinterpret_cast<win::LParam>(member.c_str()));
  }
}

void MakeChild(const ChildSpec& spec) {
  std::string caption = spec.caption;
  if (spec.kind == ChildKind::Welcome) {
    caption = "Welcome, " + core::CurrentScenario().screenName + "!";
  }
  const win::Hwnd child = core::MakeChildWindow(caption);
  const win::Dword display =
      kChild | win::WS_VSCROLL | win::ES_MULTILINE | win::ES_READONLY;
  const win::Dword input = kChild | win::WS_BORDER | win::ES_AUTOHSCROLL;
  switch (spec.kind) {
    case ChildKind::ChatRoom:
    case ChildKind::RoomWithoutInput: {
      const win::Hwnd shown =
          Make("RICHCNTL", "", display, {4, 4, 300, 200}, child);
      win::SendMessageA(shown, win::EM_SETLIMITTEXT, 0, 0);  // no limit
      if (spec.kind == ChildKind::ChatRoom) {
        Make("RICHCNTL", "", input, {4, 206, 300, 230}, child);
      }
      AddMembers(Make("_AOL_Listbox", "", kChild | win::WS_BORDER,
                      {306, 24, 410, 200}, child));
      core::MakeIcon(child, "Send", {306, 206, 410, 230});
      Make("_AOL_Static", "3 people here", kChild, {306, 4, 410, 20}, child);
      break;
    }
    case ChildKind::DecoyThreeControls:
      Make("RICHCNTL", "", display, {4, 4, 300, 200}, child);
      AddMembers(Make("_AOL_Listbox", "", kChild | win::WS_BORDER,
                      {306, 24, 410, 200}, child));
      core::MakeIcon(child, "Send", {306, 206, 410, 230});
      break;
    case ChildKind::DecoyRoomCaption:
      Make("_AOL_Static", "This area is closed", kChild, {4, 4, 300, 20}, child);
      break;
    case ChildKind::Welcome:
      Make("_AOL_Static", "You have mail.", kChild, {4, 4, 300, 20}, child);
      break;
    case ChildKind::Plain:
      break;
  }
}

}  // namespace

namespace area {

void StartChat(const Scenario& scenario) {
  baseEdit = core::RegisterSuper("RICHCNTL", "Edit", RichProc);
  baseListBox = core::RegisterSuper("_AOL_Listbox", "ListBox", ListProc);
  baseStatic = core::RegisterSuper("_AOL_Static", "Static", StaticProc);
  for (const ChildSpec& spec : scenario.children) MakeChild(spec);
}

bool NamedChat(const std::string& /*name*/, Scenario& /*scenario*/) {
  return false;
}

}  // namespace area
}  // namespace practice
