// Rows of instant messages: sending, the switches, the availability test,
// and reading and answering the open instant message window.
#include "frontend/rows.h"
#include "im/im.h"

// The rows here are laid out by hand, one operation a row.
// clang-format off

TOLVENAR_AREA(im, 40, "Instant messages")

TOLVENAR_OPERATION(im, SendIm, None, Client,
                   "Sends an instant message through the client's send window.",
                   (Text, screenName, "who receives it"),
                   (TextRef, message, "the message; comes back as the code page gave it"))
TOLVENAR_OPERATION(im, CheckImAvailable, Flag, Client,
                   "True when the client says the member is online and can receive instant messages.",
                   (Text, screenName, "the member's screen name"))
TOLVENAR_OPERATION(im, SwitchImOn, None, Client,
                   "Lets every member send instant messages again.")
TOLVENAR_OPERATION(im, SwitchImOff, None, Client,
                   "Blocks instant messages from every member.")
TOLVENAR_OPERATION(im, SwitchImOnNamed, None, Client,
                   "Lets one member send instant messages again.",
                   (Text, screenName, "the member's screen name"))
TOLVENAR_OPERATION(im, SwitchImOffNamed, None, Client,
                   "Blocks instant messages from one member.",
                   (Text, screenName, "the member's screen name"))
TOLVENAR_OPERATION(im, FindImWindow, Window, Client,
                   "The front-most instant message window, 0 if none.")
TOLVENAR_OPERATION(im, GetImSender, Text, Client,
                   "Who sent the open instant message, from its window's caption.")
TOLVENAR_OPERATION(im, GetImText, Text, Client,
                   "The whole transcript of the open instant message window.")
TOLVENAR_OPERATION(im, GetLastImMessage, Text, Client,
                   "The last message of the open instant message window's transcript.")
TOLVENAR_OPERATION(im, AnswerIm, None, Client,
                   "Writes a reply into the open instant message window and sends it.",
                   (TextRef, reply, "the reply; comes back as the code page gave it"))
