// The record of window-system calls, shared by both backends: what a call
// looked like (routine, target, message, parameters), how to put one on a
// line, and an observer that sees every call the application's own code
// makes while it is set (for `tolvenar --trace`).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win.h"

namespace win::record {

enum class ParamKind {
  Value,       // lParam is a plain value
  ZeroCell16,  // the address of a 16-bit cell that held 0 at the call
  ZeroCell32,  // the address of a 32-bit cell that held 0 at the call
  Text,        // the address of a text the routine reads (kept in `text`)
  Buffer,      // the address of a buffer the routine fills
};

struct Call {
  std::string routine;    // "SendMessageA", "PostMessageA", "ShowWindow", ...
  Hwnd window = 0;        // the target window
  std::string className;  // the target's class and caption at the call
  std::string caption;
  Uint message = 0;  // for the message routines; 0 for the others
  // For the message routines their wParam and lParam. Otherwise:
  // ShowWindow: wParam the command; SetWindowPos: wParam insertAfter,
  // lParam the flags, text "x,y,cx,cy"; MoveWindow: text "x,y,cx,cy";
  // SetCursorPos: wParam x, lParam y; SetWindowTextA: text the text;
  // GetWindowTextA: wParam the buffer size; FindWindowA, FindWindowExA:
  // window the parent (0: the desktop), text what is looked for (the
  // class, then "|" and the caption when one is given); ReadProcessMemory,
  // WriteProcessMemory: wParam the address, lParam the size; RtlMoveMemory:
  // lParam the size.
  WParam wParam = 0;
  LParam lParam = 0;
  ParamKind lParamKind = ParamKind::Value;
  std::string text;
};

// One call on one line, e.g.
//   SendMessageA RICHCNTL "" WM_SETTEXT 0 text "hello"
//   SendMessageA _AOL_Listbox "" LB_GETCOUNT 0 zero16
std::string Describe(const Call& call);
// A message's name ("WM_SETTEXT"), or its number in hex when unnamed.
std::string MessageName(Uint message);
bool IsMessageRoutine(const std::string& routine);
// Messages whose lParam is a text the receiver reads, or a buffer it fills.
bool TakesText(Uint message);
bool FillsBuffer(Uint message);

// Every seam routine the caller's own code calls is recorded in the same
// form on both backends: window lookups, texts, messages, window places,
// focus and capture, the cursor, processes and their memory, files and
// popup menus. The clock, sleeping, the message loop and what the window
// system does inside a call are not.
bool IsRecorded(const char* routine);

// What a lookup looked for, as a recorded call's text.
std::string LookupText(const char* className, const char* caption);
// A window's place, "x,y,cx,cy", and a file move, "from -> to".
std::string PlaceText(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy);
std::string MoveText(const char* from, const char* to);

// Tells the record that the message about to be sent in this scope has
// the address of a zero cell of `bytes` bytes (2 or 4) as its lParam.
// Only the caller knows a cell's width; the record is not left to guess.
class ZeroCellArgument {
 public:
  ZeroCellArgument(const void* cell, int bytes);
  ~ZeroCellArgument();
  ZeroCellArgument(const ZeroCellArgument&) = delete;
  ZeroCellArgument& operator=(const ZeroCellArgument&) = delete;
};

// How a message's lParam is recorded: a text the receiver reads (copied
// into `text`), a buffer it fills, a zero cell the caller declared, or a
// value.
// `wide`: a text lParam is UTF-16 (SendMessageW); it is shown in the code
// page as every other.
ParamKind ClassifyLParam(Uint message, LParam lParam, std::string& text, bool wide = false);

// Called with every recorded call while set; an empty function stops it.
using Observer = std::function<void(const Call&)>;
void SetObserver(Observer observer);
const Observer& CurrentObserver();

}  // namespace win::record
