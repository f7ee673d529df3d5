// The mail error window, and telling whether a screen name exists by the
// error window a mail to it brings.
#include <utility>

#include "client/calls.h"
#include "client/client.h"
#include "client/outcome.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "mail/internal/mail_windows.h"
#include "mail/mail.h"
#include "platform/forms/forms.h"
#include "text/replaced_text.h"
#include "text/text.h"

namespace tolvenar {

namespace classes = window_model::classes;

using namespace mail_windows;

namespace {

constexpr std::int32_t kHeadingLines = 2;
// What a check gives when a wait of it ended at the limit.
constexpr std::int16_t kNoAnswer = 0;

std::u16string ErrorText(win::Hwnd errorWindow) {
  return GetText(calls::Child(errorWindow, classes::kView));
}

}  // namespace

std::int32_t CountMailErrors() {
  const wait::Operation operation;
  const win::Hwnd error = window_model::ClientWindowCaptioned(window_model::captions::kMailError);
  if (error == 0) return 0;
  // A view still filling holds fewer lines than its headings: no names yet.
  const std::int32_t names = CountLines(ErrorText(error)) - kHeadingLines;
  return names > 0 ? names : 0;
}

std::u16string GetMailErrorName(const std::int32_t& n) {
  const wait::Operation operation;
  const win::Hwnd error = window_model::ToActOn(
      window_model::ClientWindowCaptioned(window_model::captions::kMailError));
  if (error == 0) return {};
  // A place before the first name or past the last names no entry.
  if (n < 1) {
    outcome::Mark(Outcome::NotFound);
    return {};
  }
  const std::u16string text = ErrorText(error);
  if (CountLines(text) - kHeadingLines < n) {
    outcome::Mark(Outcome::NotFound);
    return {};
  }
  const std::u16string line = GetLine(text, n + kHeadingLines);
  // The name ends one character (a space) before the first dash.
  const std::size_t dash = line.find(u'-');
  if (dash == std::u16string::npos || dash < 2) return {};
  return line.substr(0, dash - 1);
}

std::int16_t CheckScreenNameByMail(std::u16string& screenName) {
  wait::Operation operation;
  if (ReplacedText(screenName, u" ", u"").empty()) {
    screenName.clear();
    return 0;
  }
  std::u16string recipients = u"*, " + screenName;
  std::u16string subject = u"You alive?";
  std::u16string message = u"=)";
  // An "Error" window open before the send answers some earlier mail.
  const window_model::OpenBefore errorsBefore =
      window_model::OpenBefore::ClientWindows(window_model::captions::kMailError);
  const win::Hwnd sent = SendNewMail(recipients, subject, message);
  if (sent == 0) {  // nothing was sent
    ReplaceText(screenName, u" ", u"");
    return kNoAnswer;
  }

  win::Hwnd error = 0;
  std::u16string text;
  bool answered = wait::Until([&] {
    error = errorsBefore.FirstNew();
    const win::Hwnd view = calls::Child(error, classes::kView);
    text = GetText(view);
    return error != 0 && view != 0 && !text.empty();
  });
  ReplaceText(screenName, u" ", u"");
  bool listed = false;
  if (answered) {
    ReplaceText(text, u" ", u"");
    listed = LowerCase(text).find(LowerCase(screenName)) != std::u16string::npos;
  }

  // The mail it sent, not a draft of the member's, if it is still open.
  const win::Hwnd unsent = window_model::IsClientWindow(sent) ? sent : 0;
  PostClose(error);
  forms::DoEvents();
  // A message dialog open now is not the question this close brings.
  const window_model::OpenBefore dialogsBefore = window_model::OpenBefore::TopLevel(
      window_model::classes::kDialog, window_model::captions::kMessageDialog);
  PostClose(unsent);
  forms::DoEvents();
  // The client asks before it throws the unsent mail away; a client that
  // lets it go without asking has nothing to answer.
  if (unsent != 0) {
    win::Hwnd no = 0;
    const bool settled = wait::Until([&] {
      const win::Hwnd dialog = dialogsBefore.FirstNew([](win::Hwnd window) {
        return window_model::DialogButton(window, window_model::captions::kNo) != 0;
      });
      no = window_model::DialogButton(dialog, window_model::captions::kNo);
      return (dialog != 0 && no != 0) || !window_model::IsClientWindow(unsent);
    });
    if (settled && no != 0) PressSpace(no);
    answered = answered && settled;
  }
  if (!answered) return kNoAnswer;
  return listed ? 0 : -1;
}

}  // namespace tolvenar
