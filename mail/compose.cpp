// Composing, sending and forwarding mail, and closing composers and open
// mails.
#include "client/calls.h"
#include "client/client.h"
#include "client/signatures.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "mail/mail.h"
#include "mail/mail_windows.h"
#include "platform/forms/forms.h"

namespace tolvenar {

namespace classes = window_model::classes;
namespace captions = window_model::captions;

namespace mail_windows {

ComposerFields FieldsOf(win::Hwnd window) {
  ComposerFields fields;
  fields.window = window;
  fields.recipients = calls::NthChild(window, classes::kEdit, 1);
  fields.second = calls::NthChild(window, classes::kEdit, 2);
  fields.subject = calls::NthChild(window, classes::kEdit, 3);
  fields.message = calls::Child(window, classes::kRichText);
  fields.combo = calls::Child(window, classes::kCombobox);
  fields.fontCombo = calls::Child(window, classes::kFontCombo);
  fields.firstIcon = calls::NthChild(window, classes::kIcon, 1);
  fields.secondIcon = calls::NthChild(window, classes::kIcon, 2);
  fields.fourteenthIcon = calls::NthChild(window, classes::kIcon, 14);
  return fields;
}

bool IsReady(const ComposerFields& f) {
  return f.window != 0 && f.recipients != 0 && f.second != 0 &&
         f.subject != 0 && f.message != 0 && f.combo != 0 && f.fontCombo != 0 &&
         f.fourteenthIcon != 0 && f.fourteenthIcon != f.firstIcon &&
         f.fourteenthIcon != f.secondIcon;
}

void ClickPosted(win::Hwnd icon) {
  win::PostMessageA(icon, win::WM_LBUTTONDOWN, 0, 0);
  win::PostMessageA(icon, win::WM_LBUTTONUP, 0, 0);
}

void ClickSent(win::Hwnd icon) { ClickWindow(icon); }

}  // namespace mail_windows

using namespace mail_windows;

namespace {

constexpr int kNewMailIcon = 2;
constexpr int kForwardIcon = 7;
constexpr int kForwardSendIcon = 12;
constexpr std::size_t kForwardPrefixLength = 5;

bool IsComposer(win::Hwnd candidate) {
  return signatures::Matches(signatures::Composer(), candidate);
}

bool IsOpenMail(win::Hwnd candidate) {
  return signatures::Matches(signatures::OpenMail(), candidate);
}

// The composer the call opened, while it is open and still a composer.
win::Hwnd StillOpenComposer(win::Hwnd composer) {
  return window_model::IsClientWindow(composer) && IsComposer(composer)
             ? composer
             : 0;
}

// Waits until `find` gives a complete composer; its fields, or those of the
// incomplete window found last when the wait ends at the limit.
template <class Find>
bool WaitUntilReady(Find find, ComposerFields& fields) {
  return wait::Until([&] {
    forms::DoEvents();
    fields = FieldsOf(find());
    return IsReady(fields);
  });
}

}  // namespace

void SendMail(std::u16string& recipients, std::u16string& subject,
              std::u16string& message) {
  SendNewMail(recipients, subject, message);
}

win::Hwnd mail_windows::SendNewMail(std::u16string& recipients,
                                    std::u16string& subject,
                                    std::u16string& message) {
  wait::Operation operation;
  // A "Write Mail" open before the click is the member's own draft, not
  // the new mail: it is never written into.
  const window_model::OpenBefore drafts =
      window_model::OpenBefore::ClientWindows(window_model::captions::kWriteMail);
  ClickPosted(window_model::ToolbarIcon(kNewMailIcon));
  forms::DoEvents();
  ComposerFields fields;
  if (!WaitUntilReady([&] { return drafts.FirstNew(); }, fields)) {
    // Nothing was typed into it: an incomplete new mail can go.
    PostClose(fields.window);
    return 0;
  }
  // A mail is sent only as it was written: a field that could not be
  // written (it has gone, or the client stopped answering) leaves the
  // mail unsent, open as it stands.
  calls::SendText(fields.recipients, win::WM_SETTEXT, 0, recipients);
  if (!calls::Answered()) return 0;
  forms::DoEvents();
  calls::SendText(fields.subject, win::WM_SETTEXT, 0, subject);
  if (!calls::Answered()) return 0;
  forms::DoEvents();
  calls::SendText(fields.message, win::WM_SETTEXT, 0, message);
  if (!calls::Answered()) return 0;
  forms::DoEvents();
  Pause(0);
  ClickSent(fields.fourteenthIcon);
  return fields.window;
}

void ForwardMail(std::u16string& recipients, std::u16string& message,
                 std::int16_t stripSubject) {
  wait::Operation operation;
  const win::Hwnd mail = FindOpenMail();
  if (mail == 0) return;
  // The composers and error windows open now are the member's: the forward
  // composer is the first composer that comes after the click, and only an
  // error window that comes after it answers this mail.
  const window_model::OpenBefore windowsBefore =
      window_model::OpenBefore::ClientWindows();
  const window_model::OpenBefore errorsBefore =
      window_model::OpenBefore::ClientWindows(window_model::captions::kMailError);
  ClickSent(calls::NthChild(mail, classes::kIcon, kForwardIcon));
  ComposerFields fields;
  if (!WaitUntilReady([&] { return windowsBefore.FirstNew(IsComposer); },
                      fields)) {
    PostClose(fields.window);
    return;
  }
  if (stripSubject == -1) {
    const std::u16string subject = GetText(fields.subject);
    std::u16string stripped = subject.size() > kForwardPrefixLength
                                  ? subject.substr(kForwardPrefixLength)
                                  : std::u16string();
    calls::SendText(fields.subject, win::WM_SETTEXT, 0, stripped);
    forms::DoEvents();
  }
  calls::SendText(fields.recipients, win::WM_SETTEXT, 0, recipients);
  forms::DoEvents();
  calls::SendText(fields.message, win::WM_SETTEXT, 0, message);
  forms::DoEvents();

  // Send is clicked again every second until the composer has gone or the
  // client says why it cannot send.
  win::Hwnd composer = fields.window;
  win::Hwnd error = 0;
  wait::Until([&] {
    forms::DoEvents();
    error = errorsBefore.FirstNew();
    composer = StillOpenComposer(composer);
    ClickSent(calls::NthChild(composer, classes::kIcon, kForwardSendIcon));
    Pause(1);
    return error != 0 || composer == 0;
  });
  if (composer == 0) PostClose(mail);
}

win::Hwnd FindMailComposer() {
  return window_model::FirstClientWindow(IsComposer);
}

win::Hwnd FindOpenMail() { return window_model::FirstClientWindow(IsOpenMail); }

void CloseMailWindows() {
  wait::Operation operation;
  wait::Until([] {
    forms::DoEvents();
    const win::Hwnd composer = FindMailComposer();
    const win::Hwnd mail = FindOpenMail();
    PostClose(composer);
    forms::DoEvents();
    PostClose(mail);
    forms::DoEvents();
    return composer == 0 && mail == 0;
  });
}

}  // namespace tolvenar
