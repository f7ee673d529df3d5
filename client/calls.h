// How the library calls the window system: texts in the ANSI code page,
// zero cells as lParam, and the n-th child of a class found by chained
// searches.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bounded_send.h"
#include "platform/text_read_limit.h"
#include "platform/win.h"

namespace tolvenar::calls {

// The most characters one text read takes from a window.
constexpr std::int32_t kReadLimit = win::kTextReadLimit;

// The first direct child of `parent` of class `className` after `after`.
// A parent of 0 has none: the window system would take 0 for the desktop
// and search every program's top-level windows.
inline win::Hwnd Child(win::Hwnd parent, const char* className, win::Hwnd after = 0) {
  if (parent == 0) return 0;
  return win::FindWindowExA(parent, after, className, nullptr);
}

// The n-th (1-based) direct child of a class: n chained searches, each
// starting after the child the previous one gave.
win::Hwnd NthChild(win::Hwnd parent, const char* className, int n);

// SendMessageA with an ANSI copy of `text` as lParam; `text` is then
// rewritten from that buffer.
win::LResult SendText(win::Hwnd window, win::Uint message, win::WParam wParam,
                      std::u16string& text);

// SendMessageA whose lParam is the address of a fresh zero cell of type
// `Cell`: std::int32_t, or std::int16_t for the messages that take a 16-bit
// cell (the two it is made for).
template <typename Cell = std::int32_t>
win::LResult SendWithZeroCell(win::Hwnd window, win::Uint message, win::WParam wParam);
inline win::LResult SendWithZeroCell16(win::Hwnd window, win::Uint message, win::WParam wParam) {
  return SendWithZeroCell<std::int16_t>(window, message, wParam);
}

// A sender writes each field with WriteField and sends only while it gives
// true: a field that is there but could not be written (it went, or the
// client did not answer in time) leaves nothing to send, and the call is
// marked not written. A field of 0 is not there at all: its WM_SETTEXT goes
// to no window, as every step of a call without its window does, and the
// call is "not found" rather than "not written"; true, so the call goes on
// as it always has. `text` comes back as the code page gave it.
bool WriteField(win::Hwnd field, std::u16string& text);

// Whether every message the application sent or posted since this was
// made found its window and got its answer: a read of several sends (a
// text's length, then the text) that a sender goes on from.
class AllAnswered {
 public:
  AllAnswered() : start_(win::bounded_send::DeliveriesSinceReset()) {}
  bool operator()() const {
    const auto now = win::bounded_send::DeliveriesSinceReset();
    return now.noWindow == start_.noWindow && now.noAnswer == start_.noAnswer;
  }

 private:
  win::bounded_send::Deliveries start_;
};

// Whether the last send above (or SendMessageA) was answered. A window
// that has gone, or a client that did not answer in time, gives 0 for
// every question; a read that got no answer is no entry and no text.
inline bool Answered() { return !win::bounded_send::LastSendUnanswered(); }

}  // namespace tolvenar::calls
