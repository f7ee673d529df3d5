// Instant messages: sending them through the client's send window, the
// instant-message switches, the availability test, and reading and
// answering the instant message window that is open.
#pragma once

#include <cstdint>
#include <string>

#include "client/wait.h"  // LastWaitTimedOut, SetWaitLimit
#include "platform/win.h"

namespace tolvenar {

// Sends `message` to `screenName` through the send window that the link
// "aol://9293:" + screenName opens, and dismisses the client's message
// dialog if it answers instead. `message` comes back as the code page gave
// it. A wait that reaches the limit closes the send window this call made
// the client open; LastWaitTimedOut() then says so.
void SendIm(const std::u16string& screenName, std::u16string& message);

// -1 when the client's answer says that the member is online and able to
// receive, else 0 (0 as well when a wait reaches the limit).
std::int16_t CheckImAvailable(const std::u16string& screenName);

// The client's switches: "=)" sent to "$IM_ON" or "$IM_OFF", alone or
// followed by ", " and a screen name.
void SwitchImOn();
void SwitchImOff();
void SwitchImOnNamed(const std::u16string& screenName);
void SwitchImOffNamed(const std::u16string& screenName);

// The front-most "AOL Child" whose caption holds "Instant Message" (with
// case) beginning at its first, second or third character; 0 if none.
win::Hwnd FindImWindow();

// The window's caption after its first colon less the one character after
// the colon; empty without a colon.
std::u16string GetImSender();
// The whole text of the window's transcript.
std::u16string GetImText();
// The transcript after its last tab, less the first character after it and
// the transcript's last character; empty where nothing is left.
std::u16string GetLastImMessage();

// Writes `reply` into the window's reply box and clicks its send icon;
// `reply` comes back as the code page gave it. Waits for nothing.
void AnswerIm(std::u16string& reply);

}  // namespace tolvenar
