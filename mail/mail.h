// Mail composition: sending and forwarding mail through the client's own
// windows, closing composers and open mails, reading the mail error window
// and telling by mail whether a screen name exists.
//
// The operations that wait end at the library's wait limit (client/wait.h);
// LastWaitTimedOut() then says so.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win.h"

namespace tolvenar {

// Opens a new mail from the toolbar, waits until its window is complete,
// fills in the recipients, the subject and the message, and clicks send.
// The new mail is the first "Write Mail" that was not open before the
// click: a draft of the member's is never written into.
// The texts come back as the code page gave them. Returns right after the
// click; the client sends in its own time. At the limit nothing is filled
// in and the new-mail window, if one came, is closed. A field that cannot
// be written (gone, or the client not answering) leaves the mail unsent.
void SendMail(std::u16string& recipients, std::u16string& subject, std::u16string& message);

// Forwards the open mail: the composer its forward icon opens (the first
// composer that was not open before the click; a composer of the member's
// is never touched) gets the recipients and the message, and with
// `stripSubject` -1 (only -1) its subject loses its first five characters
// (the whole subject when it is no longer). Send is clicked on that
// composer once a second until it closes or an "Error" window that was not
// open before the click comes; the forwarded mail is closed only when the
// composer went. Nothing happens without an open mail. At the limit of the
// composer's wait nothing is filled in and a composer of the call's that
// came incomplete is closed; at the limit of the sending, the composer and
// the mail stay open with what was filled in.
void ForwardMail(std::u16string& recipients, std::u16string& message, std::int16_t stripSubject);

// The first "AOL Child" with a "Send Now" label, 0 if none.
win::Hwnd FindMailComposer();
// The first "AOL Child" with exactly one "RICHCNTL" and no combo boxes
// that is not a chat room still waiting for its input (a member list, an
// icon and a label beside the one "RICHCNTL"), 0 if none.
win::Hwnd FindOpenMail();
// Asks every composer and open mail to close, one of each a pass, until
// none is left or the wait limit passes (a composer whose closing question
// stays unanswered is asked again on every pass).
void CloseMailWindows();

// The number of names the "Error" window lists (its lines after the two
// heading lines); 0 without the window or with fewer than three lines.
std::int32_t CountMailErrors();
// The n-th (from 1) listed name: its line up to the space before the first
// dash. Empty without the window, for n below 1 or past the last name, and
// for a line whose dash is missing or among its first two characters.
std::u16string GetMailErrorName(const std::int32_t& n);

// Mails "You alive?" to "*" and the name, which the client cannot deliver
// to "*", and looks for the name in the error window that follows (one
// that was not open before the send), spaces removed and case ignored: 0
// when it is listed, -1 when not. The error window and the unsent mail
// (the one this check sent, never a draft of the member's) are closed, and
// the question that close brings is answered "No"; a client that lets the
// mail go without asking ends the check at once. The caller's name comes
// back without its spaces. A name that is empty without its spaces is no
// member: 0, and nothing is mailed. When a wait ends at the limit the
// answer is 0, as for no answer at all.
std::int16_t CheckScreenNameByMail(std::u16string& screenName);

}  // namespace tolvenar
