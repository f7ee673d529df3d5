// The other program the library last worked with (found a top-level window
// of, or sent or posted a message to), and whether it has ended since. A
// wait for what the library's own click should bring can then end as soon
// as the program it clicked has gone, instead of waiting out its limit for
// a window that will never come.
//
// Neither the note nor the question is a call the record takes: they ask
// nothing of any window, and an operation's calls stay as they were.
#pragma once

#include "platform/win.h"

namespace win::addressed_process {

// The process of the window of another program that this thread last
// found at the top level, or sent or posted a message to, since Forget();
// 0 when none.
Dword Last();
void Forget();

// Whether a process that Last() gave has ended. A process the window
// system no longer knows counts as ended.
bool Ended(Dword processId);

namespace detail {
void Note(Dword processId);
}  // namespace detail

// Gives Last() back the value it had before a lookup that found windows
// of a program that turned out not to be the one worked with.
inline void Restore(Dword processId) {
  if (processId == 0) {
    Forget();
  } else {
    detail::Note(processId);
  }
}

namespace detail {
// For the backends: the application's own code found or messaged a window
// of this other process.
void Note(Dword processId);
}  // namespace detail

}  // namespace win::addressed_process
