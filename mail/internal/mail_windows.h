// The client's mail windows as the mail operations find them: the MDI
// client, the new-mail window and the fields of a composer.
#pragma once

#include <string>

#include "platform/win.h"

namespace tolvenar::mail_windows {

struct ComposerFields {
  win::Hwnd window = 0;
  win::Hwnd recipients = 0;  // first "_AOL_Edit"
  win::Hwnd second = 0;      // second "_AOL_Edit", never written
  win::Hwnd subject = 0;     // third "_AOL_Edit"
  win::Hwnd message = 0;     // first "RICHCNTL"
  win::Hwnd combo = 0;
  win::Hwnd fontCombo = 0;
  win::Hwnd firstIcon = 0, secondIcon = 0, fourteenthIcon = 0;
};

ComposerFields FieldsOf(win::Hwnd window);
// Complete: every field there, the formatting bar and fourteen icons.
bool IsReady(const ComposerFields& fields);

// A click by posted messages, and one by sent messages with zero cells.
void ClickPosted(win::Hwnd icon);
void ClickSent(win::Hwnd icon);

// SendMail, giving the new-mail window it filled and sent; 0 when nothing
// was sent (its wait ended at the limit, or a field could not be written).
win::Hwnd SendNewMail(std::u16string& recipients, std::u16string& subject, std::u16string& message);

}  // namespace tolvenar::mail_windows
