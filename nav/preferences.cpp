// The client's mail preferences and its parental-controls test.
//
// The member may have preferences, parental controls or modal windows of
// their own open: only the ones that came after this call's own clicks
// and link are clicked, read, changed or closed.
#include "client/calls.h"
#include "client/client.h"
#include "client/outcome.h"
#include "client/signatures.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "nav/internal/toolbar_popup.h"
#include "nav/keyword_box.h"
#include "nav/nav.h"
#include "platform/forms/forms.h"
#include "text/text.h"

namespace tolvenar {
namespace {

namespace classes = window_model::classes;
namespace captions = window_model::captions;

using window_model::OpenBefore;

constexpr int kMailIcon = 3;
constexpr int kMailBoxes = 6;

// The preferences window counts only with all four of its section labels.
bool IsPreferences(win::Hwnd window) {
  return signatures::Matches(signatures::PreferencesWindow(), window);
}

bool IsMailPreferences(win::Hwnd window) {
  return signatures::Matches(signatures::MailPreferences(), window);
}

bool IsParentalControls(win::Hwnd window) {
  return signatures::Matches(signatures::ParentalControls(), window);
}

}  // namespace

void SetMailPreferences() {
  wait::Operation operation;
  const OpenBefore preferencesBefore = OpenBefore::ClientWindows(captions::kPreferences);
  // Without the menu no preferences window comes either.
  if (!toolbar_popup::Choose(6, {win::VK_DOWN, win::VK_DOWN, win::VK_DOWN})) {
    return;
  }

  win::Hwnd preferences = 0;
  const bool open = wait::Until([&] {
    // The mail icon is clicked from this window later: it counts once that
    // icon is there too, whichever the client makes first.
    preferences = preferencesBefore.FirstNew(IsPreferences);
    return preferences != 0;
  });
  if (!open) return;

  const win::Hwnd mailIcon = calls::NthChild(preferences, classes::kIcon, kMailIcon);
  const OpenBefore mailBefore = OpenBefore::TopLevel(classes::kModal, captions::kMailPreferences);
  win::Hwnd mail = 0;
  const bool mailOpen = wait::Until([&] {
    ClickWindow(mailIcon);
    mail = mailBefore.FirstNew(IsMailPreferences);
    Pause(1);
    return mail != 0;
  });
  if (!mailOpen) {
    PostClose(preferences);
    return;
  }

  win::Hwnd boxes[kMailBoxes] = {};
  for (int i = 0; i < kMailBoxes; ++i) {
    boxes[i] = calls::Child(mail, classes::kCheckbox, i == 0 ? 0 : boxes[i - 1]);
    if (boxes[i] == 0) break;  // a search after 0 would start over
  }
  const win::Hwnd confirm = calls::Child(mail, classes::kIcon);
  // Confirmed only as written: a box that is there but did not take its
  // state (it went, or the client stopped answering) leaves the settings
  // unconfirmed, and the windows this call opened go without them. A box
  // that is not there gets its message all the same, to no window.
  const auto set = [](win::Hwnd box, win::WParam state) {
    calls::SendWithZeroCell(box, win::BM_SETCHECK, state);
    if (box == 0 || calls::Answered()) return true;
    outcome::Mark(Outcome::NotWritten);
    return false;
  };
  // All bits set: the value the client takes for "set".
  if (!set(boxes[0], 0) || !set(boxes[1], static_cast<win::WParam>(-1)) || !set(boxes[5], 0)) {
    PostClose(mail);
    PostClose(preferences);
    return;
  }
  ClickWindow(confirm);
  forms::DoEvents();
  PostClose(preferences);
}

std::int16_t CheckParentalControls() {
  wait::Operation operation;
  const OpenBefore controlsBefore = OpenBefore::ClientWindows(captions::kParentalControls);
  std::u16string link = u"aol://4344:1580.prntcon.12263709.564517913";
  if (!keyword_box::Enter(link)) return 0;  // nothing was entered

  win::Hwnd controls = 0;
  win::Hwnd icon = 0;
  const bool open = wait::Until([&] {
    controls = controlsBefore.FirstNew(IsParentalControls);
    icon = calls::Child(controls, classes::kIcon);
    return controls != 0 && icon != 0;
  });
  if (!open) {
    PostClose(controlsBefore.FirstNew());  // one that came without its icon
    return 0;
  }
  Pause(0);

  const OpenBefore modalsBefore = OpenBefore::TopLevel(classes::kModal);
  win::Hwnd modal = 0;
  std::u16string heading;
  const bool answered = wait::Until([&] {
    win::PostMessageA(icon, win::WM_LBUTTONDOWN, 0, 0);
    win::PostMessageA(icon, win::WM_LBUTTONUP, 0, 0);
    Pause(1);
    // The first new modal whose heading shows some text; each is read once.
    modal = modalsBefore.FirstNew([&](win::Hwnd candidate) {
      heading = GetText(calls::Child(candidate, classes::kStatic));
      return !heading.empty();
    });
    return modal != 0;
  });
  if (!answered) {
    PostClose(controls);
    return 0;
  }

  ReplaceText(heading, u"\n", u"");
  ReplaceText(heading, u"\r", u"");
  const std::int16_t result = heading == u"Set Parental Controls" ? -1 : 0;
  PostClose(modal);
  forms::DoEvents();
  PostClose(controls);
  return result;
}

}  // namespace tolvenar
