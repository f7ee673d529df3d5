// The client's mail preferences and its parental-controls test.
#include "client/calls.h"
#include "client/client.h"
#include "client/wait.h"
#include "nav/nav.h"
#include "nav/toolbar_popup.h"
#include "platform/forms/forms.h"
#include "text/text.h"

namespace tolvenar {
namespace {

constexpr int kMailIcon = 3;
constexpr int kMailBoxes = 6;

win::Hwnd MdiClient() {
  const win::Hwnd frame = win::FindWindowA("AOL Frame25", nullptr);
  return calls::Child(frame, "MDICLIENT");
}

// The preferences window counts only with all four of its section labels.
bool HasPreferenceSections(win::Hwnd window) {
  for (const char* caption : {"General", "Mail", "Font", "Marketing"}) {
    if (win::FindWindowExA(window, 0, "_AOL_Static", caption) == 0) return false;
  }
  return true;
}

}  // namespace

void SetMailPreferences() {
  wait::Operation operation;
  const win::Hwnd mdi = MdiClient();
  // Without the menu no preferences window comes either.
  if (!toolbar_popup::Choose(6, {win::VK_DOWN, win::VK_DOWN, win::VK_DOWN})) {
    return;
  }

  win::Hwnd preferences = 0;
  const bool open = wait::Until([&] {
    forms::DoEvents();
    preferences = win::FindWindowExA(mdi, 0, "AOL Child", "Preferences");
    return preferences != 0 && HasPreferenceSections(preferences);
  });
  if (!open) return;

  const win::Hwnd mailIcon = calls::NthChild(preferences, "_AOL_Icon", kMailIcon);
  win::Hwnd mail = 0;
  const bool mailOpen = wait::Until([&] {
    forms::DoEvents();
    ClickWindow(mailIcon);
    mail = win::FindWindowA("_AOL_Modal", "Mail Preferences");
    Pause(1);
    return mail != 0;
  });
  if (!mailOpen) {
    PostClose(preferences);
    return;
  }

  win::Hwnd boxes[kMailBoxes] = {};
  for (int i = 0; i < kMailBoxes; ++i) {
    boxes[i] = calls::Child(mail, "_AOL_Checkbox", i == 0 ? 0 : boxes[i - 1]);
    if (boxes[i] == 0) break;  // a search after 0 would start over
  }
  const win::Hwnd confirm = calls::Child(mail, "_AOL_icon");
  calls::SendWithZeroCell(boxes[0], win::BM_SETCHECK, 0);
  // All bits set: the value the client takes for "set".
  calls::SendWithZeroCell(boxes[1], win::BM_SETCHECK,
                          static_cast<win::WParam>(-1));
  calls::SendWithZeroCell(boxes[5], win::BM_SETCHECK, 0);
  ClickWindow(confirm);
  forms::DoEvents();
  PostClose(preferences);
}

std::int16_t CheckParentalControls() {
  wait::Operation operation;
  const win::Hwnd mdi = MdiClient();
  std::u16string link = u"aol://4344:1580.prntcon.12263709.564517913";
  GotoKeyword(link);

  win::Hwnd controls = 0;
  win::Hwnd icon = 0;
  const bool open = wait::Until([&] {
    forms::DoEvents();
    controls = win::FindWindowExA(mdi, 0, "AOL Child", "Parental Controls");
    icon = calls::Child(controls, "_AOL_Icon");
    return controls != 0 && icon != 0;
  });
  if (!open) {
    PostClose(controls);
    return 0;
  }
  Pause(0);

  win::Hwnd modal = 0;
  std::u16string heading;
  const bool answered = wait::Until([&] {
    forms::DoEvents();
    win::PostMessageA(icon, win::WM_LBUTTONDOWN, 0, 0);
    win::PostMessageA(icon, win::WM_LBUTTONUP, 0, 0);
    Pause(1);
    modal = win::FindWindowA("_AOL_Modal", nullptr);
    const win::Hwnd label = calls::Child(modal, "_AOL_Static");
    heading = GetText(label);
    return modal != 0 && label != 0 && !heading.empty();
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
