// Chat room actions: a text of many lines posted at a steady pace, the
// member window and its check box, and waiting for a room.
#include "chat/chat.h"
#include "chat/internal/text_lines.h"
#include "client/calls.h"
#include "client/chat_input.h"
#include "client/client.h"
#include "client/outcome.h"
#include "client/signatures.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "platform/forms/forms.h"
#include "text/replaced_text.h"
#include "text/text.h"

namespace tolvenar {

namespace classes = window_model::classes;

namespace {

constexpr std::size_t kShortestPostedLine = 4;
constexpr std::size_t kLongestPostedLine = 92;
constexpr int kLinesBetweenExtraPauses = 4;

bool IsMemberWindow(win::Hwnd candidate) {
  return signatures::Matches(signatures::MemberWindow(), candidate);
}

std::u16string RoomNameForm(const std::u16string& name) {
  return LowerCase(ReplacedText(name, u" ", u""));
}

struct MessageDialog {
  win::Hwnd dialog = 0;
  win::Hwnd ok = 0;
};

MessageDialog FindMessageDialog() {
  MessageDialog found;
  found.dialog = window_model::MessageDialog();
  // Only inside a dialog that is there: a search under 0 would take any
  // program's top-level "OK" button.
  found.ok = window_model::DialogButton(found.dialog, window_model::captions::kOk);
  return found;
}

void PressSpaceOn(win::Hwnd button) {
  calls::SendWithZeroCell(button, win::WM_KEYDOWN, win::VK_SPACE);
  calls::SendWithZeroCell(button, win::WM_KEYUP, win::VK_SPACE);
}

}  // namespace

void ScrollText(const std::u16string& text) {
  const wait::Operation operation;
  if (window_model::ToActOn(FindChatRoom()) == 0 || text.empty()) return;
  chat::TextLines lines(text);
  int counter = 1;
  std::u16string line;
  while (lines.Next(line)) {
    if (line.size() >= kShortestPostedLine) {
      if (line.size() > kLongestPostedLine) {
        // Not between the two halves of a character outside the basic plane.
        const bool splitsPair =
            line[kLongestPostedLine - 1] >= 0xD800 && line[kLongestPostedLine - 1] <= 0xDBFF;
        line.resize(splitsPair ? kLongestPostedLine - 1 : kLongestPostedLine);
      }
      // A line the client could not take ends the text: the rest would
      // come with a gap in it.
      if (!chat_line::Post(line)) return;
      Pause(1);
    }
    if (++counter > kLinesBetweenExtraPauses) {
      counter = 1;
      Pause(0);
    }
  }
}

win::Hwnd FindMemberWindow() {
  const wait::Operation operation;
  return window_model::FirstClientWindow(IsMemberWindow);
}

void ClickMemberCheckbox(std::int32_t index) {
  wait::Operation operation;
  // A negative index names no entry either.
  if (index > CountChatMembers() - 1 || index < 0) {
    outcome::Mark(Outcome::NotFound);
    return;
  }
  const win::Hwnd list = calls::Child(FindChatRoom(), classes::kListbox);
  // A member window open before the double-click is the member's; the
  // call's own is the first that came after.
  const auto openBefore = window_model::OpenBefore::ClientWindows();
  calls::SendWithZeroCell(list, win::LB_SETCURSEL, static_cast<win::WParam>(index));
  win::PostMessageA(list, win::WM_LBUTTONDBLCLK, 0, 0);

  win::Hwnd window = 0;
  const bool opened = wait::Until([&] {
    window = openBefore.FirstNew(IsMemberWindow);
    return window != 0;
  });
  if (!opened) return;  // nothing opened, so nothing to close

  forms::DoEvents();
  const win::Hwnd box = calls::Child(window, classes::kCheckbox);
  forms::DoEvents();
  // Each pass reads the state, then clicks once; the client handles the
  // clicks in its own time. A window that has gone (the member closed it)
  // will never read set: the wait ends, and the close below finds no
  // window, so the call is not found.
  wait::Until([&] {
    if (!win::IsWindow(window)) return true;
    const win::LResult state = calls::SendWithZeroCell(box, win::BM_GETCHECK, 0);
    win::PostMessageA(box, win::WM_LBUTTONDOWN, 0, 0);
    forms::DoEvents();
    win::PostMessageA(box, win::WM_LBUTTONUP, 0, 0);
    forms::DoEvents();
    return state != 0;
  });
  forms::DoEvents();
  win::PostMessageA(window, win::WM_CLOSE, 0, 0);
}

void WaitForChatRoom(std::u16string& roomName) {
  wait::Operation operation;
  roomName = RoomNameForm(roomName);
  MessageDialog message;
  bool roomCame = false;
  wait::Until([&] {
    const std::u16string caption = RoomNameForm(GetCaption(FindChatRoom()));
    message = FindMessageDialog();
    roomCame = caption == roomName;
    return (message.dialog != 0 && message.ok != 0) || roomCame;
  });
  forms::DoEvents();
  // Dismissing ends when there is no OK left to press: a dialog without
  // one would never go, and a room that was found is not a timeout.
  if (message.dialog != 0 && message.ok != 0) {
    // The dialog in place of the room ("the room is full") is the client
    // saying no; beside a room that came it is only dismissed.
    if (!roomCame) window_model::MarkClientSaidNo(message.dialog);
    wait::Until([&] {
      PressSpaceOn(message.ok);
      PressSpaceOn(message.ok);
      message = FindMessageDialog();
      return message.ok == 0;
    });
  }
  forms::DoEvents();
}

std::u16string GetTextBeforeColon(const std::u16string& text) {
  const std::size_t colon = text.find(u':');
  return colon == std::u16string::npos ? std::u16string() : text.substr(0, colon);
}

std::u16string GetTextAfterTab(const std::u16string& text) {
  const std::size_t tab = text.find(u'\t');
  return tab == std::u16string::npos ? std::u16string() : text.substr(tab + 1);
}

}  // namespace tolvenar
