// Member profiles, through the client's profile request window.
//
// The member may have request windows, profiles and message dialogs of
// their own open: only the ones that came after this call's own clicks
// are typed into, clicked, read or closed.
#include <vector>

#include "client/calls.h"
#include "client/client.h"
#include "client/signatures.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "nav/internal/toolbar_popup.h"
#include "nav/nav.h"
#include "platform/forms/forms.h"
#include "text/replaced_text.h"
#include "text/text.h"

namespace tolvenar {
namespace {

namespace classes = window_model::classes;
namespace captions = window_model::captions;

using window_model::OpenBefore;

bool IsRequest(win::Hwnd request) {
  return signatures::Matches(signatures::ProfileRequest(), request);
}

// Whether a notice's text names the member, spaces and case aside.
bool NamesTheMember(const std::u16string& text, const std::u16string& screenName) {
  const auto form = [](const std::u16string& t) { return LowerCase(ReplacedText(t, u" ", u"")); };
  const std::u16string name = form(screenName);
  return !name.empty() && form(text).find(name) != std::u16string::npos;
}

bool IsProfile(win::Hwnd profile) { return signatures::Matches(signatures::Profile(), profile); }

}  // namespace

std::u16string GetMemberProfile(std::u16string& screenName) {
  wait::Operation operation;
  const OpenBefore requestsBefore = OpenBefore::ClientWindows(captions::kProfileRequest);
  // Without the menu no request window comes either.
  if (!toolbar_popup::Choose(10, {win::VK_UP, win::VK_UP})) return {};

  win::Hwnd request = 0;
  win::Hwnd entry = 0;
  win::Hwnd requestIcon = 0;
  const bool requestOpen = wait::Until([&] {
    request = requestsBefore.FirstNew(IsRequest);
    entry = calls::Child(request, classes::kEdit);
    requestIcon = calls::Child(request, classes::kIcon);
    return request != 0 && entry != 0 && requestIcon != 0;
  });
  if (!requestOpen) {
    // One that came up without its controls.
    PostClose(requestsBefore.FirstNew());
    return {};
  }

  if (!calls::WriteField(entry, screenName)) {
    // The name is not in the box: a request sent now would ask for
    // someone else's profile, or nobody's.
    PostClose(request);
    return {};
  }
  const OpenBefore profilesBefore = OpenBefore::ClientWindows(captions::kProfile);
  const OpenBefore dialogsBefore = OpenBefore::TopLevel(classes::kDialog, captions::kMessageDialog);
  ClickWindow(requestIcon);
  forms::DoEvents();

  win::Hwnd profile = 0;
  win::Hwnd dialog = 0;
  std::u16string text;
  const bool answered = wait::Until([&] {
    profile = profilesBefore.FirstNew(IsProfile);
    const win::Hwnd view = calls::Child(profile, classes::kView);
    // Read as the window first shows it; not read again.
    text = GetText(view);
    dialog = window_model::NoticeAbout(dialogsBefore.AllNew(), [&](const std::u16string& text) {
      return NamesTheMember(text, screenName);
    });
    return (profile != 0 && view != 0) || dialog != 0;
  });
  forms::DoEvents();
  if (!answered) {
    // The request was made; no answer came in time.
    PostClose(request);
    return {};
  }

  if (dialog != 0) {
    // The client's notice that it has no profile for the name.
    window_model::MarkClientSaidNo(dialog);
    PressSpace(window_model::DialogButton(dialog, captions::kOk));
    PostClose(request);
    return u"< No Profile >";
  }
  PostClose(profile);
  PostClose(request);
  return text;
}

}  // namespace tolvenar
