// Sending instant messages and asking whether a member can receive one,
// through the send window that the client opens for its link.
#include <algorithm>
#include <array>
#include <vector>

#include "client/calls.h"
#include "client/client.h"
#include "client/wait.h"
#include "im/im.h"
#include "nav/nav.h"
#include "platform/forms/forms.h"

namespace tolvenar {
namespace {

constexpr char16_t kSendLink[] = u"aol://9293:";
constexpr char kSendWindowCaption[] = "Send Instant Message";
constexpr char kDialogClass[] = "#32770";
constexpr char kDialogCaption[] = "America Online";
constexpr char16_t kAvailablePhrase[] = u"is online and able to receive";
constexpr std::size_t kAnswerLength = 16;
constexpr int kSendIcon = 9;
constexpr int kAvailabilityIcon = 10;

win::Hwnd MdiClient() {
  return calls::Child(win::FindWindowA("AOL Frame25", nullptr), "MDIClient");
}

win::Hwnd SendWindow(win::Hwnd mdi) {
  return win::FindWindowExA(mdi, 0, "AOL Child", kSendWindowCaption);
}

win::Hwnd MessageDialog() {
  return win::FindWindowA(kDialogClass, kDialogCaption);
}

// The send window's first icons, in child order. A chain that runs out
// stays at 0: a search after 0 would start again at the first icon and
// take it for a later one.
std::array<win::Hwnd, kAvailabilityIcon> Icons(win::Hwnd window) {
  std::array<win::Hwnd, kAvailabilityIcon> icons{};
  win::Hwnd icon = 0;
  for (win::Hwnd& slot : icons) {
    icon = calls::Child(window, "_AOL_Icon", icon);
    if (icon == 0) break;
    slot = icon;
  }
  return icons;
}

void GotoSendLink(const std::u16string& screenName) {
  std::u16string link = kSendLink + screenName;
  GotoKeyword(link);
}

// The send windows open now, in child order.
std::vector<win::Hwnd> SendWindows(win::Hwnd mdi) {
  std::vector<win::Hwnd> windows;
  for (win::Hwnd window = SendWindow(mdi); window != 0;
       window = win::FindWindowExA(mdi, window, "AOL Child", kSendWindowCaption)) {
    windows.push_back(window);
  }
  return windows;
}

// A wait gave up: the send windows that came since the call started go.
// One open before is the member's, with what they typed in it.
void CloseNewSendWindows(win::Hwnd mdi, const std::vector<win::Hwnd>& openBefore) {
  for (const win::Hwnd window : SendWindows(mdi)) {
    if (std::find(openBefore.begin(), openBefore.end(), window) == openBefore.end()) {
      win::PostMessageA(window, win::WM_CLOSE, 0, 0);
    }
  }
}

}  // namespace

void SendIm(const std::u16string& screenName, std::u16string& message) {
  wait::Operation operation;
  const win::Hwnd mdi = MdiClient();
  const std::vector<win::Hwnd> openBefore = SendWindows(mdi);
  GotoSendLink(screenName);

  win::Hwnd window = 0;
  win::Hwnd box = 0;
  win::Hwnd sendIcon = 0;
  if (!wait::Until([&] {
        forms::DoEvents();
        window = SendWindow(mdi);
        box = calls::Child(window, "RICHCNTL");
        sendIcon = calls::NthChild(window, "_AOL_Icon", kSendIcon);
        return window != 0 && box != 0 && sendIcon != 0;
      })) {
    CloseNewSendWindows(mdi, openBefore);
    return;
  }
  calls::SendText(box, win::WM_SETTEXT, 0, message);
  ClickWindow(sendIcon);

  // The dialog counts once it has its first button: the client makes the
  // window before its children, and keys posted to no button are lost.
  win::Hwnd button = 0;
  if (!wait::Until([&] {
        forms::DoEvents();
        button = calls::Child(MessageDialog(), "Button");
        window = SendWindow(mdi);
        return button != 0 || window == 0;
      })) {
    CloseNewSendWindows(mdi, openBefore);
    return;
  }
  if (button == 0) return;  // the window closed: sent
  win::PostMessageA(button, win::WM_KEYDOWN, win::VK_SPACE, 0);
  win::PostMessageA(button, win::WM_KEYUP, win::VK_SPACE, 0);
  win::PostMessageA(window, win::WM_CLOSE, 0, 0);
}

std::int16_t CheckImAvailable(const std::u16string& screenName) {
  wait::Operation operation;
  const win::Hwnd mdi = MdiClient();
  const std::vector<win::Hwnd> openBefore = SendWindows(mdi);
  GotoSendLink(screenName);

  win::Hwnd window = 0;
  win::Hwnd askIcon = 0;
  if (!wait::Until([&] {
        forms::DoEvents();
        window = SendWindow(mdi);
        const win::Hwnd box = calls::Child(window, "RICHCNTL");
        const auto icons = Icons(window);
        askIcon = icons[kAvailabilityIcon - 1];
        return window != 0 && box != 0 && askIcon != 0 &&
               askIcon != icons[0] && askIcon != icons[1] &&
               askIcon != icons[2];
      })) {
    CloseNewSendWindows(mdi, openBefore);
    return 0;
  }
  forms::DoEvents();
  ClickWindow(askIcon);

  win::Hwnd dialog = 0;
  win::Hwnd ok = 0;
  if (!wait::Until([&] {
        forms::DoEvents();
        dialog = MessageDialog();
        ok = win::FindWindowExA(dialog, 0, "Button", "OK");
        return dialog != 0 && ok != 0;
      })) {
    // A dialog without its OK button is left as it is: what another
    // button would do is not known.
    win::PostMessageA(window, win::WM_CLOSE, 0, 0);
    return 0;
  }

  std::u16string answer;
  const bool answered = wait::Until([&] {
    forms::DoEvents();
    const win::Hwnd text = calls::NthChild(dialog, "Static", 2);
    answer = text == 0 ? std::u16string() : GetText(text);
    return text != 0 && answer.size() >= kAnswerLength;
  });
  const std::int16_t result =
      answered && answer.find(kAvailablePhrase) != std::u16string::npos ? -1
                                                                        : 0;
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

void SwitchImOn() { SendSwitch(u"$IM_ON"); }

void SwitchImOff() { SendSwitch(u"$IM_OFF"); }

void SwitchImOnNamed(const std::u16string& screenName) {
  SendSwitch(u"$IM_ON, " + screenName);
}

void SwitchImOffNamed(const std::u16string& screenName) {
  SendSwitch(u"$IM_OFF, " + screenName);
}

}  // namespace tolvenar
