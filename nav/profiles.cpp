// Member profiles, through the client's profile request window.
#include "client/calls.h"
#include "client/client.h"
#include "client/wait.h"
#include "nav/nav.h"
#include "nav/toolbar_popup.h"
#include "platform/forms/forms.h"

namespace tolvenar {

std::u16string GetMemberProfile(std::u16string& screenName) {
  wait::Operation operation;
  const win::Hwnd frame = win::FindWindowA("AOL Frame25", nullptr);
  const win::Hwnd mdi = calls::Child(frame, "MDIClient");
  // Without the menu no request window comes either.
  if (!toolbar_popup::Choose(10, {win::VK_UP, win::VK_UP})) return {};

  win::Hwnd request = 0;
  win::Hwnd entry = 0;
  win::Hwnd requestIcon = 0;
  const bool requestOpen = wait::Until([&] {
    forms::DoEvents();
    request = win::FindWindowExA(mdi, 0, "AOL Child", "Get a Member's Profile");
    entry = calls::Child(request, "_AOL_Edit");
    requestIcon = calls::Child(request, "_AOL_Icon");
    return request != 0 && entry != 0 && requestIcon != 0;
  });
  if (!requestOpen) {
    PostClose(request);  // one that came up without its controls
    return {};
  }

  calls::SendText(entry, win::WM_SETTEXT, 0, screenName);
  ClickWindow(requestIcon);
  forms::DoEvents();

  win::Hwnd profile = 0;
  win::Hwnd dialog = 0;
  std::u16string text;
  const bool answered = wait::Until([&] {
    forms::DoEvents();
    profile = win::FindWindowExA(mdi, 0, "AOL Child", "Member Profile");
    const win::Hwnd view = calls::Child(profile, "_AOL_View");
    // Read as the window first shows it; not read again.
    text = GetText(view);
    dialog = win::FindWindowA("#32770", "America Online");
    return (profile != 0 && view != 0) || dialog != 0;
  });
  forms::DoEvents();
  if (!answered) {
    // The request was made; no answer came in time.
    PostClose(request);
    return {};
  }

  if (dialog != 0) {
    PressSpace(win::FindWindowExA(dialog, 0, "Button", "OK"));
    PostClose(request);
    return u"< No Profile >";
  }
  PostClose(profile);
  PostClose(request);
  return text;
}

}  // namespace tolvenar
