// Rows of the client access core: the chat room, the screen name,
// captions, the pause and single-window primitives.
#include "client/client.h"
#include "frontend/rows.h"

// The rows here are laid out by hand, one operation a row.
// clang-format off

TOLVENAR_AREA(client, 10, "Client access core")

TOLVENAR_OPERATION(client, FindChatRoom, Window, Client,
                   "The chat room window open in the client, 0 if none.")
TOLVENAR_OPERATION(client, SendChat, None, Client,
                   "Posts one line into the chat room.",
                   (TextRef, text, "the line; comes back as the code page gave it"))
TOLVENAR_OPERATION(client, GetScreenName, Text, Client,
                   "The signed-on member's screen name, empty without a Welcome window.")
TOLVENAR_OPERATION(client, GetCaption, Text, Nothing,
                   "A window's caption; empty for window 0 or a window that has gone.",
                   (Window, window, "the window"))
TOLVENAR_OPERATION(client, Pause, None, Nothing,
                   "Waits a whole number of seconds.",
                   (Int32, seconds, "how long"))
TOLVENAR_OPERATION(client, GetText, Text, Nothing,
                   "A window's text, read with its length query.",
                   (Window, window, "the window"))
TOLVENAR_OPERATION(client, GetFirstListItem, Text, Nothing,
                   "The text of a list's entry 0; empty for a list without entries.",
                   (Window, list, "the list window"))
TOLVENAR_OPERATION(client, SetText, None, Nothing,
                   "Sets a window's text.",
                   (Window, window, "the window"),
                   (TextRef, text, "the text; comes back as the code page gave it"))
TOLVENAR_OPERATION(client, PressSpace, None, Nothing,
                   "Sends a space key press to the window.",
                   (Window, window, "the window"))
TOLVENAR_OPERATION(client, ClickWindow, None, Nothing,
                   "Sends a left-button click to the window.",
                   (Window, window, "the window"))
TOLVENAR_OPERATION(client, UnhideWindow, None, Nothing,
                   "Shows the window.", (Window, window, "the window"))
TOLVENAR_OPERATION(client, HideWindow, None, Nothing,
                   "Hides the window.", (Window, window, "the window"))
TOLVENAR_OPERATION(client, PostClose, None, Nothing,
                   "Asks the window to close, without waiting for it to do so.",
                   (Window, window, "the window"))

TOLVENAR_LIBRARY_ONLY(client, DragForm,
                      "Drags one of the caller's forms with the mouse.",
                      (Form, form, "the caller's form"))
TOLVENAR_LIBRARY_ONLY(client, MakeTopMost,
                      "Keeps one of the caller's forms above other windows.",
                      (Form, form, "the caller's form"))
TOLVENAR_LIBRARY_ONLY(client, MakeNotTopMost,
                      "Lets one of the caller's forms go behind other windows.",
                      (Form, form, "the caller's form"))
TOLVENAR_LIBRARY_ONLY(client, SlideFormDown,
                      "Slides one of the caller's forms off the screen downwards.",
                      (Form, form, "the caller's form"))
TOLVENAR_LIBRARY_ONLY(client, SlideFormUp,
                      "Slides one of the caller's forms off the screen upwards.",
                      (Form, form, "the caller's form"))
TOLVENAR_LIBRARY_ONLY(client, SlideFormLeft,
                      "Slides one of the caller's forms off the screen to the left.",
                      (Form, form, "the caller's form"))
TOLVENAR_LIBRARY_ONLY(client, SlideFormRight,
                      "Slides one of the caller's forms off the screen to the right.",
                      (Form, form, "the caller's form"))
