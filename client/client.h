// The client access core: locating the client's chat room and Welcome
// window, posting a chat line, reading captions, and the whole-second
// pause that keeps the application responsive.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win.h"

namespace tolvenar {

// The chat room window open in the client, 0 if none.
win::Hwnd FindChatRoom();
// Posts one line into the chat room; `text` comes back as the code page
// gave it.
void SendChat(std::u16string& text);
// The signed-on member's screen name, empty without a Welcome window.
std::u16string GetScreenName();
// A window's caption; empty for window 0 or a window that has gone.
std::u16string GetCaption(win::Hwnd window);
// Waits a whole number of seconds while the application's events are
// handled. Ends early once the application itself is ending.
void Pause(std::int32_t seconds);

}  // namespace tolvenar
