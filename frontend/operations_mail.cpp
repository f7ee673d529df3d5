// Rows of mail composition: sending and forwarding, the mail windows, the
// error window and the screen-name check by mail.
#include "frontend/rows.h"
#include "mail/mail.h"

// The rows here are laid out by hand, one operation a row.
// clang-format off

TOLVENAR_AREA(mail, 50, "Mail")

TOLVENAR_OPERATION(mail, SendMail, None, Client,
                   "Writes a new mail and clicks send; the client sends it in its own time.",
                   (TextRef, recipients, "the screen names, comma-separated; comes back as the code page gave it"),
                   (TextRef, subject, "the subject; comes back as the code page gave it"),
                   (TextRef, message, "the message (@PATH for a file); comes back as the code page gave it"))
TOLVENAR_OPERATION(mail, ForwardMail, None, Client,
                   "Forwards the open mail and closes it once the forward has gone.",
                   (TextRef, recipients, "the screen names, comma-separated; comes back as the code page gave it"),
                   (TextRef, message, "the text put before the mail; comes back as the code page gave it"),
                   (Flag, stripSubject, "-1 to drop the subject's first five characters (\"Fwd: \")"))
TOLVENAR_OPERATION(mail, FindMailComposer, Window, Client,
                   "The first mail composer (a window with \"Send Now\"), 0 if none.")
TOLVENAR_OPERATION(mail, FindOpenMail, Window, Client,
                   "The first open mail being read, 0 if none.")
TOLVENAR_OPERATION(mail, CloseMailWindows, None, Client,
                   "Closes every mail composer and open mail.")
TOLVENAR_OPERATION(mail, CountMailErrors, Int32, Client,
                   "Number of names the client's mail \"Error\" window lists; 0 without it.")
TOLVENAR_OPERATION(mail, GetMailErrorName, Text, Client,
                   "A name the mail \"Error\" window lists; empty past the last.",
                   (Int32ConstRef, n, "which name, from 1"))
TOLVENAR_OPERATION(mail, CheckScreenNameByMail, Flag, Client,
                   "True when the screen name exists: the error window of a test mail does not list it.",
                   (TextRef, screenName, "the screen name; comes back without its spaces"))
