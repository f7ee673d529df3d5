// The client access core: locating the client's chat room and Welcome
// window, posting a chat line, reading captions, and the whole-second
// pause that keeps the application responsive.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win.h"

namespace forms {
class Form;
}

namespace tolvenar {

// The chat room window open in the client, 0 if none.
win::Hwnd FindChatRoom();
// Posts one line into the chat room; `text` comes back as the code page
// gave it.
void SendChat(std::u16string& text);
// The signed-on member's screen name, empty without a Welcome window.
std::u16string GetScreenName();
// A window's caption; empty for window 0 or a window that has gone, and
// for one that claims a length past calls::kReadLimit.
std::u16string GetCaption(win::Hwnd window);
// Waits a whole number of seconds while the application's events are
// handled. Ends early once the application itself is ending.
void Pause(std::int32_t seconds);

// Single-window primitives. A window of 0 makes each a no-op; the readers
// then give the empty text.
//
// A window's text: as many characters as its length query answered, the
// part it did not fill left as NUL characters. The readers give the empty
// text for a length past calls::kReadLimit.
std::u16string GetText(win::Hwnd window);
// The text of a list's entry 0; empty for a list without entries.
std::u16string GetFirstListItem(win::Hwnd list);
// Sets a window's text; `text` comes back as the code page gave it.
void SetText(win::Hwnd window, std::u16string& text);
// A space key press, and a left-button click, sent to the window.
void PressSpace(win::Hwnd window);
void ClickWindow(win::Hwnd window);
void UnhideWindow(win::Hwnd window);
void HideWindow(win::Hwnd window);
// Asks the window to close, without waiting for it to do so.
void PostClose(win::Hwnd window);

// Operations on one of the application's own forms. DragForm hands the
// form to the window system's move loop, which drags it with the mouse
// until the button is released. The slides move the form 300 twips a step,
// handling events before each step, until it is off the screen's edge.
void DragForm(forms::Form& form);
void MakeTopMost(forms::Form& form);
void MakeNotTopMost(forms::Form& form);
void SlideFormDown(forms::Form& form);
void SlideFormUp(forms::Form& form);
void SlideFormLeft(forms::Form& form);
void SlideFormRight(forms::Form& form);

}  // namespace tolvenar
