// The mail error window, and telling whether a screen name exists by the
// error window a mail to it brings.
#include <algorithm>
#include <utility>
#include <vector>

#include "client/calls.h"
#include "client/client.h"
#include "client/wait.h"
#include "mail/mail.h"
#include "mail/mail_windows.h"
#include "platform/forms/forms.h"
#include "text/text.h"

namespace tolvenar {

using namespace mail_windows;

namespace {

constexpr std::int32_t kHeadingLines = 2;

std::u16string ErrorText(win::Hwnd errorWindow) {
  return GetText(calls::Child(errorWindow, "_AOL_View"));
}

}  // namespace

std::int32_t CountMailErrors() {
  const win::Hwnd error = ChildCaptioned(MdiClient(), "Error");
  if (error == 0) return 0;
  // A view still filling holds fewer lines than its headings: no names yet.
  const std::int32_t names = CountLines(ErrorText(error)) - kHeadingLines;
  return names > 0 ? names : 0;
}

std::u16string GetMailErrorName(const std::int32_t& n) {
  const win::Hwnd error = ChildCaptioned(MdiClient(), "Error");
  if (error == 0 || n < 1) return {};
  const std::u16string text = ErrorText(error);
  if (CountLines(text) - kHeadingLines < n) return {};
  const std::u16string line = GetLine(text, n + kHeadingLines);
  // The name ends one character (a space) before the first dash.
  const std::size_t dash = line.find(u'-');
  if (dash == std::u16string::npos || dash < 2) return {};
  return line.substr(0, dash - 1);
}

std::int16_t CheckScreenNameByMail(std::u16string& screenName) {
  wait::Operation operation;
  if (ReplaceText(std::as_const(screenName), u" ", u"").empty()) {
    screenName.clear();
    return 0;
  }
  std::u16string recipients = u"*, " + screenName;
  std::u16string subject = u"You alive?";
  std::u16string message = u"=)";
  const win::Hwnd sent = SendNewMail(recipients, subject, message);
  if (sent == 0) {  // nothing was sent
    ReplaceText(screenName, u" ", u"");
    return -1;
  }

  const win::Hwnd mdi = MdiClient();
  win::Hwnd error = 0;
  std::u16string text;
  const bool answered = wait::Until([&] {
    forms::DoEvents();
    error = ChildCaptioned(mdi, "Error");
    const win::Hwnd view = calls::Child(error, "_AOL_View");
    text = GetText(view);
    return error != 0 && view != 0 && !text.empty();
  });
  ReplaceText(screenName, u" ", u"");
  bool listed = false;
  if (answered) {
    ReplaceText(text, u" ", u"");
    listed =
        LowerCase(text).find(LowerCase(screenName)) != std::u16string::npos;
  }

  // The mail it sent, not a draft of the member's, if it is still open.
  const std::vector<win::Hwnd> open = ChildrenCaptioned(mdi, "Write Mail");
  const win::Hwnd unsent =
      std::find(open.begin(), open.end(), sent) != open.end() ? sent : 0;
  PostClose(error);
  forms::DoEvents();
  PostClose(unsent);
  forms::DoEvents();
  // The client asks before it throws the unsent mail away.
  if (unsent != 0) {
    win::Hwnd no = 0;
    const bool asked = wait::Until([&] {
      forms::DoEvents();
      const win::Hwnd dialog = win::FindWindowA("#32770", "America Online");
      no = win::FindWindowExA(dialog, 0, "Button", "&No");
      return dialog != 0 && no != 0;
    });
    if (asked) PressSpace(no);
  }
  return listed ? 0 : -1;
}

}  // namespace tolvenar
