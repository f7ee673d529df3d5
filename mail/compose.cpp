// Composing, sending and forwarding mail, and closing composers and open
// mails.
#include <vector>

#include "client/calls.h"
#include "client/client.h"
#include "client/outcome.h"
#include "client/signatures.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "mail/internal/mail_windows.h"
#include "mail/mail.h"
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
  return f.window != 0 && signatures::Matches(signatures::ComposerFields(), f.window);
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

// An instant message's send window has one "RICHCNTL" and no combo box
// too: it is the member's draft, never a mail.
bool IsOpenMail(win::Hwnd candidate) {
  return signatures::Matches(signatures::OpenMail(), candidate);
}

// The composer the call opened, while it is open and still a composer.
win::Hwnd StillOpenComposer(win::Hwnd composer) {
  return window_model::IsClientWindow(composer) && IsComposer(composer) ? composer : 0;
}

// Waits until one of the windows `fresh` gives (the new ones, newest first
// as the MDI client lists them) is a complete composer, and takes the
// first that is. The member may click for a composer of their own during
// the call; the call's own came first and is complete first, and once
// taken it is kept. Its fields; at the limit those of the one incomplete
// window that came, and none when several came: which of them is the
// call's is not known, so none is closed.
template <class Fresh>
bool WaitUntilReady(Fresh fresh, ComposerFields& fields) {
  return wait::Until([&] {
    const std::vector<win::Hwnd> windows = fresh();
    fields = ComposerFields{};
    for (const win::Hwnd window : windows) {
      const ComposerFields candidate = FieldsOf(window);
      if (IsReady(candidate)) {
        fields = candidate;
        return true;
      }
      if (windows.size() == 1) fields = candidate;
    }
    return false;
  });
}

}  // namespace

void SendMail(std::u16string& recipients, std::u16string& subject, std::u16string& message) {
  const wait::Operation operation;
  SendNewMail(recipients, subject, message);
}

win::Hwnd mail_windows::SendNewMail(std::u16string& recipients, std::u16string& subject,
                                    std::u16string& message) {
  wait::Operation operation;
  // A "Write Mail" open before the click is the member's own draft, not
  // the new mail: it is never written into.
  const window_model::OpenBefore drafts =
      window_model::OpenBefore::ClientWindows(window_model::captions::kWriteMail);
  ClickPosted(window_model::ToolbarIcon(kNewMailIcon));
  forms::DoEvents();
  ComposerFields fields;
  if (!WaitUntilReady([&] { return drafts.AllNew(); }, fields)) {
    // Nothing was typed into it: an incomplete new mail can go.
    PostClose(fields.window);
    return 0;
  }
  // A mail is sent only as it was written: a field that could not be
  // written (it has gone, or the client stopped answering) leaves the
  // mail unsent, open as it stands.
  if (!calls::WriteField(fields.recipients, recipients)) return 0;
  forms::DoEvents();
  if (!calls::WriteField(fields.subject, subject)) return 0;
  forms::DoEvents();
  if (!calls::WriteField(fields.message, message)) return 0;
  forms::DoEvents();
  Pause(0);
  ClickSent(fields.fourteenthIcon);
  return fields.window;
}

void ForwardMail(std::u16string& recipients, std::u16string& message, std::int16_t stripSubject) {
  wait::Operation operation;
  const win::Hwnd mail = window_model::ToActOn(FindOpenMail());
  if (mail == 0) return;
  // The composers and error windows open now are the member's: the forward
  // composer is the first composer that comes after the click, and only an
  // error window that comes after it answers this mail.
  const window_model::OpenBefore windowsBefore = window_model::OpenBefore::ClientWindows();
  const window_model::OpenBefore errorsBefore =
      window_model::OpenBefore::ClientWindows(window_model::captions::kMailError);
  ClickSent(calls::NthChild(mail, classes::kIcon, kForwardIcon));
  ComposerFields fields;
  if (!WaitUntilReady(
          [&] {
            std::vector<win::Hwnd> composers = windowsBefore.AllNew();
            std::erase_if(composers, [](win::Hwnd w) { return !IsComposer(w); });
            return composers;
          },
          fields)) {
    PostClose(fields.window);
    return;
  }
  // A forward goes only as it was written: a field that could not be
  // written (it went, or the client stopped answering) leaves the composer
  // unsent, open as it stands. So does a subject that could not be read:
  // stripped from nothing, it would go out empty.
  if (stripSubject == -1) {
    const calls::AllAnswered read;
    const std::u16string subject = GetText(fields.subject);
    if (!read()) {
      outcome::Mark(Outcome::NotWritten);
      return;
    }
    std::u16string stripped = subject.size() > kForwardPrefixLength
                                  ? subject.substr(kForwardPrefixLength)
                                  : std::u16string();
    if (!calls::WriteField(fields.subject, stripped)) return;
    forms::DoEvents();
  }
  if (!calls::WriteField(fields.recipients, recipients)) return;
  forms::DoEvents();
  if (!calls::WriteField(fields.message, message)) return;
  forms::DoEvents();

  // Send is clicked again every second until the composer has gone or the
  // client says why it cannot send (the pass that finds the error window
  // still clicks). A composer that has gone has nothing left to click,
  // and after the error window nothing is left to wait a second for.
  win::Hwnd composer = fields.window;
  win::Hwnd error = 0;
  wait::Until([&] {
    error = errorsBefore.FirstNew();
    composer = StillOpenComposer(composer);
    if (composer == 0) return true;
    ClickSent(calls::NthChild(composer, classes::kIcon, kForwardSendIcon));
    if (error != 0) return true;
    Pause(1);
    return false;
  });
  // The error window names who the forward could not go to.
  if (error != 0) window_model::MarkClientSaidNo(error);
  if (composer == 0) PostClose(mail);
}

win::Hwnd FindMailComposer() {
  const wait::Operation operation;
  return window_model::FirstClientWindow(IsComposer);
}

win::Hwnd FindOpenMail() {
  const wait::Operation operation;
  return window_model::FirstClientWindow(IsOpenMail);
}

void CloseMailWindows() {
  wait::Operation operation;
  wait::Until([] {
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
