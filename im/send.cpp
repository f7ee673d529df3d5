// Sending instant messages and asking whether a member can receive one,
// through the send window that the client opens for its link.
#include <algorithm>
#include <array>
#include <vector>

#include "client/calls.h"
#include "client/client.h"
#include "client/outcome.h"
#include "client/signatures.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "im/im.h"
#include "nav/keyword_box.h"
#include "platform/forms/forms.h"
#include "text/replaced_text.h"
#include "text/text.h"

namespace tolvenar {
namespace {

constexpr char16_t kSendLink[] = u"aol://9293:";
constexpr char16_t kAvailablePhrase[] = u"is online and able to receive";
constexpr std::size_t kAnswerLength = 16;
constexpr int kSendIcon = 9;
constexpr int kAvailabilityIcon = 10;

using window_model::OpenBefore;
namespace classes = window_model::classes;
namespace captions = window_model::captions;

// The send windows and the message dialogs open before the call are the
// member's: a draft of theirs is never written into, sent or closed, and
// a dialog of theirs never pressed. The call's own are the first that
// came after.
struct MembersWindows {
  OpenBefore sendWindows = OpenBefore::ClientWindows(captions::kSendIm);
  OpenBefore dialogs = OpenBefore::TopLevel(classes::kDialog, captions::kMessageDialog);
};

// The send window's first icons, in child order. A chain that runs out
// stays at 0: a search after 0 would start again at the first icon and
// take it for a later one.
std::array<win::Hwnd, kAvailabilityIcon> Icons(win::Hwnd window) {
  std::array<win::Hwnd, kAvailabilityIcon> icons{};
  win::Hwnd icon = 0;
  for (win::Hwnd& slot : icons) {
    icon = calls::Child(window, classes::kIcon, icon);
    if (icon == 0) break;
    slot = icon;
  }
  return icons;
}

// False when the link could not be written: nothing was entered, so no
// send window will come.
bool GotoSendLink(const std::u16string& screenName) {
  std::u16string link = kSendLink + screenName;
  return keyword_box::Enter(link);
}

bool StillOpen(win::Hwnd sendWindow) {
  const auto open =
      window_model::Children(window_model::MdiClient(), classes::kChild, captions::kSendIm);
  return std::find(open.begin(), open.end(), sendWindow) != open.end();
}

// The link's answer when the client brings forward a send window that was
// open before (the member's, to the same name) in place of a new one:
// nothing new will come, so the waits for it end. A member's window that
// comes to the front may also be the member's own click, so it counts only
// where the window says it is to this name: a send window whose name
// field ("_AOL_Edit") holds the name, spaces and case aside. One that does
// not say (the send window as the library knows it has no such field) is
// waited past, to the limit if need be.
struct FrontBefore {
  win::Hwnd window = calls::Child(window_model::MdiClient(), classes::kChild);
};

std::u16string NameForm(const std::u16string& name) {
  return LowerCase(ReplacedText(name, u" ", u""));
}

// Whether a notice's text names the member, spaces and case aside.
bool Names(const std::u16string& text, const std::u16string& screenName) {
  const std::u16string name = NameForm(screenName);
  return !name.empty() && NameForm(text).find(name) != std::u16string::npos;
}

bool SendWindowBroughtForward(const MembersWindows& before, const FrontBefore& front,
                              const std::u16string& screenName) {
  const win::Hwnd now = calls::Child(window_model::MdiClient(), classes::kChild);
  if (now == front.window || !before.sendWindows.WasOpen(now)) return false;
  const win::Hwnd name = calls::Child(now, classes::kEdit);
  return name != 0 && NameForm(GetText(name)) == NameForm(screenName);
}

void MarkBroughtForward() {
  outcome::Mark(Outcome::ClientSaidNo,
                "The client brought forward a send window that was open before.");
}

bool IsSendWindow(win::Hwnd window) {
  return signatures::Matches(signatures::ImSendWindow(), window);
}

bool IsAvailabilityWindow(win::Hwnd window) {
  return signatures::Matches(signatures::ImAvailabilityWindow(), window);
}

bool IsAvailabilityAnswer(win::Hwnd dialog) {
  return signatures::Matches(signatures::ImAvailabilityAnswer(), dialog);
}

// A wait gave up: the send window the link opened goes, if it came.
void CloseOwnSendWindow(const MembersWindows& before) {
  const win::Hwnd own = before.sendWindows.FirstNew();
  if (own != 0) win::PostMessageA(own, win::WM_CLOSE, 0, 0);
}

}  // namespace

void SendIm(const std::u16string& screenName, std::u16string& message) {
  wait::Operation operation;
  const MembersWindows before;
  const FrontBefore front;
  if (!GotoSendLink(screenName)) return;

  win::Hwnd window = 0;
  win::Hwnd box = 0;
  win::Hwnd sendIcon = 0;
  bool broughtForward = false;
  if (!wait::Until([&] {
        window = before.sendWindows.FirstNew(IsSendWindow);
        box = calls::Child(window, classes::kRichText);
        sendIcon = calls::NthChild(window, classes::kIcon, kSendIcon);
        broughtForward = window == 0 && SendWindowBroughtForward(before, front, screenName);
        return (window != 0 && box != 0 && sendIcon != 0) || broughtForward;
      })) {
    CloseOwnSendWindow(before);
    return;
  }
  if (broughtForward) {
    MarkBroughtForward();  // nothing is written into the member's window
    return;
  }
  if (!calls::WriteField(box, message)) {
    // Send would send whatever the box holds: nothing is sent, and the
    // send window this call opened goes.
    win::PostMessageA(window, win::WM_CLOSE, 0, 0);
    return;
  }
  // Only a dialog that came after the click can be its answer (one the
  // member brought up while the call waited for its window is theirs).
  const OpenBefore dialogsAtClick =
      OpenBefore::TopLevel(classes::kDialog, captions::kMessageDialog);
  ClickWindow(sendIcon);

  // The dialog counts once it has its first button: the client makes the
  // window before its children, and keys posted to no button are lost.
  win::Hwnd dialog = 0;
  win::Hwnd button = 0;
  bool closed = false;
  if (!wait::Until([&] {
        std::vector<win::Hwnd> dialogs = dialogsAtClick.AllNew();
        std::erase_if(dialogs,
                      [](win::Hwnd d) { return window_model::DialogButton(d, nullptr) == 0; });
        dialog = window_model::NoticeAbout(
            dialogs, [&](const std::u16string& text) { return Names(text, screenName); });
        button = window_model::DialogButton(dialog, nullptr);
        closed = !StillOpen(window);
        return button != 0 || closed;
      })) {
    win::PostMessageA(window, win::WM_CLOSE, 0, 0);
    return;
  }
  if (button == 0) return;  // the window closed: sent
  // The client's notice in place of sending ("not currently signed on").
  window_model::MarkClientSaidNo(dialog);
  win::PostMessageA(button, win::WM_KEYDOWN, win::VK_SPACE, 0);
  win::PostMessageA(button, win::WM_KEYUP, win::VK_SPACE, 0);
  // Gone already, it is not there to be asked.
  if (!closed) win::PostMessageA(window, win::WM_CLOSE, 0, 0);
}

std::int16_t CheckImAvailable(const std::u16string& screenName) {
  wait::Operation operation;
  const MembersWindows before;
  const FrontBefore front;
  if (!GotoSendLink(screenName)) return 0;

  win::Hwnd window = 0;
  win::Hwnd askIcon = 0;
  bool broughtForward = false;
  if (!wait::Until([&] {
        window = before.sendWindows.FirstNew(IsAvailabilityWindow);
        const win::Hwnd box = calls::Child(window, classes::kRichText);
        const auto icons = Icons(window);
        askIcon = icons[kAvailabilityIcon - 1];
        broughtForward = window == 0 && SendWindowBroughtForward(before, front, screenName);
        return (window != 0 && box != 0 && askIcon != 0 && askIcon != icons[0] &&
                askIcon != icons[1] && askIcon != icons[2]) ||
               broughtForward;
      })) {
    CloseOwnSendWindow(before);
    return 0;
  }
  if (broughtForward) {
    MarkBroughtForward();  // the member's window is not asked through
    return 0;
  }
  forms::DoEvents();
  ClickWindow(askIcon);

  win::Hwnd dialog = 0;
  win::Hwnd ok = 0;
  if (!wait::Until([&] {
        dialog = before.dialogs.FirstNew(IsAvailabilityAnswer);
        ok = window_model::DialogButton(dialog, captions::kOk);
        return dialog != 0 && ok != 0;
      })) {
    // A dialog without its OK button is left as it is: what another
    // button would do is not known.
    win::PostMessageA(window, win::WM_CLOSE, 0, 0);
    return 0;
  }

  // A dialog that has gone (closed before its answer came) will never
  // answer: the wait ends with no answer, and pressing its OK finds no
  // window, so the call is not found.
  std::u16string answer;
  const bool answered = wait::Until([&] {
    if (!win::IsWindow(dialog)) return true;
    const win::Hwnd text = calls::NthChild(dialog, classes::kSystemStatic, 2);
    answer = text == 0 ? std::u16string() : GetText(text);
    return text != 0 && answer.size() >= kAnswerLength;
  });
  const std::int16_t result =
      answered && answer.find(kAvailablePhrase) != std::u16string::npos ? -1 : 0;
  PressSpace(ok);
  win::PostMessageA(window, win::WM_CLOSE, 0, 0);
  return result;
}

namespace {

void SendSwitch(const std::u16string& addressee) {
  std::u16string message = u"=)";
  SendIm(addressee, message);
}

}  // namespace

void SwitchImOn() {
  const wait::Operation operation;
  SendSwitch(u"$IM_ON");
}

void SwitchImOff() {
  const wait::Operation operation;
  SendSwitch(u"$IM_OFF");
}

void SwitchImOnNamed(const std::u16string& screenName) {
  const wait::Operation operation;
  SendSwitch(u"$IM_ON, " + screenName);
}

void SwitchImOffNamed(const std::u16string& screenName) {
  const wait::Operation operation;
  SendSwitch(u"$IM_OFF, " + screenName);
}

}  // namespace tolvenar
