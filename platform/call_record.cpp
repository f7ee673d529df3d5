// The shared half of the call record: naming and describing calls, and the
// observer both backends report to.
#include "platform/call_record.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "platform/ansi.h"

namespace win::record {
namespace {

// Built on first use, so an observer can be set even during static initialisation. It starts out
// as an empty function.
Observer& TheObserver() {
  static Observer observer;
  return observer;
}

struct DeclaredCell {
  const void* address = nullptr;
  int bytes = 0;
};
// Kept per thread, because a declaration describes only a message that the same thread is about to
// send.
thread_local DeclaredCell declaredCell;

}  // namespace

bool IsRecorded(const char* routine) {
  // clang-format off
  static const char* const kRecorded[] = {
      "FindWindowA", "FindWindowExA", "GetWindowTextLengthA",
      "GetWindowTextA", "SetWindowTextA", "SendMessageA", "SendMessageW", "PostMessageA",
      "ShowWindow", "SetWindowPos", "MoveWindow", "DestroyWindow",
      "SetFocus", "SetForegroundWindow", "SetCapture", "ReleaseCapture",
      "GetCapture", "GetCursorPos", "SetCursorPos", "TrackPopupMenu",
      "GetWindowThreadProcessId", "OpenProcess", "ReadProcessMemory",
      "WriteProcessMemory", "RtlMoveMemory", "CloseHandle", "CreateFileA",
      "ReadFile", "WriteFile", "FlushFileBuffers", "MoveFileExA",
      "DeleteFileA", "CreateMutexA", "WaitForSingleObject", "ReleaseMutex",
  };
  // clang-format on
  if (routine == nullptr) return false;
  for (const char* recorded : kRecorded) {
    if (std::strcmp(recorded, routine) == 0) return true;
  }
  return false;
}

// Class "Edit" with caption "Name" gives "Edit|Name". A null caption adds no bar while an empty
// one leaves "Edit|", so a lookup for whatever caption stays distinct from one for an empty
// caption.
std::string LookupText(const char* className, const char* caption) {
  std::string text = className != nullptr ? className : "";
  if (caption != nullptr) text.append("|").append(caption);
  return text;
}

std::string PlaceText(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy) {
  return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(cx) + "," +
         std::to_string(cy);
}

std::string MoveText(const char* from, const char* to) {
  return std::string(from != nullptr ? from : "") + " -> " + (to != nullptr ? to : "");
}

ZeroCellArgument::ZeroCellArgument(const void* cell, int bytes) { declaredCell = {cell, bytes}; }

ZeroCellArgument::~ZeroCellArgument() { declaredCell = {}; }

ParamKind ClassifyLParam(Uint message, LParam lParam, std::string& text, bool wide) {
  if (lParam == 0) return ParamKind::Value;
  if (TakesText(message)) {
    text = wide ? ansi::FromUtf16(reinterpret_cast<const char16_t*>(lParam))
                : std::string(reinterpret_cast<const char*>(lParam));
    return ParamKind::Text;
  }
  if (FillsBuffer(message)) return ParamKind::Buffer;
  if (declaredCell.address != nullptr && reinterpret_cast<LParam>(declaredCell.address) == lParam) {
    return declaredCell.bytes == 2 ? ParamKind::ZeroCell16 : ParamKind::ZeroCell32;
  }
  return ParamKind::Value;
}

void SetObserver(Observer observer) { TheObserver() = std::move(observer); }

const Observer& CurrentObserver() { return TheObserver(); }

bool TakesText(Uint message) {
  switch (message) {
    case WM_SETTEXT:
    case EM_REPLACESEL:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case CB_ADDSTRING:
    case CB_INSERTSTRING: return true;
    default: return false;
  }
}

bool FillsBuffer(Uint message) {
  return message == WM_GETTEXT || message == LB_GETTEXT || message == CB_GETLBTEXT;
}

bool IsMessageRoutine(const std::string& routine) {
  return routine == "SendMessageA" || routine == "SendMessageW" || routine == "PostMessageA";
}

std::string MessageName(Uint message) {
  // clang-format off
  static const std::map<Uint, const char*> names = {
      {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"},
      {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"}, {WM_CLOSE, "WM_CLOSE"},
      {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"},
      {WM_CHAR, "WM_CHAR"}, {WM_COMMAND, "WM_COMMAND"},
      {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_LBUTTONUP, "WM_LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
      {LB_ADDSTRING, "LB_ADDSTRING"}, {LB_DELETESTRING, "LB_DELETESTRING"},
      {LB_RESETCONTENT, "LB_RESETCONTENT"}, {LB_SETSEL, "LB_SETSEL"},
      {LB_SETCURSEL, "LB_SETCURSEL"}, {LB_GETCURSEL, "LB_GETCURSEL"},
      {LB_GETTEXT, "LB_GETTEXT"}, {LB_GETTEXTLEN, "LB_GETTEXTLEN"},
      {LB_GETCOUNT, "LB_GETCOUNT"}, {LB_GETITEMDATA, "LB_GETITEMDATA"},
      {CB_ADDSTRING, "CB_ADDSTRING"}, {CB_GETCOUNT, "CB_GETCOUNT"},
      {CB_GETLBTEXT, "CB_GETLBTEXT"}, {CB_GETLBTEXTLEN, "CB_GETLBTEXTLEN"},
      {CB_SETCURSEL, "CB_SETCURSEL"}, {CB_RESETCONTENT, "CB_RESETCONTENT"},
      {BM_GETCHECK, "BM_GETCHECK"}, {BM_SETCHECK, "BM_SETCHECK"},
      {BM_CLICK, "BM_CLICK"}, {EM_REPLACESEL, "EM_REPLACESEL"},
  };
  // clang-format on
  const auto it = names.find(message);
  if (it != names.end()) return it->second;
  // Four hex digits at least: an unnamed 0x1F comes out as "0x001F". The longest 32-bit value
  // needs ten characters and the terminator, which fits.
  char number[16];
  std::snprintf(number, sizeof number, "0x%04X", message);
  return number;
}

// Joins the parts with single spaces, the message name only for the message routines. ShowWindow
// on class "Edit", caption "Name", with wParam 5 and lParam 0 gives: ShowWindow Edit "Name" 5 0.
std::string Describe(const Call& call) {
  std::string line = call.routine;
  line.append(" ").append(call.className).append(" \"").append(call.caption).append("\"");
  if (IsMessageRoutine(call.routine)) line.append(" ").append(MessageName(call.message));
  line.append(" ").append(std::to_string(call.wParam));
  switch (call.lParamKind) {
    case ParamKind::Value: line.append(" ").append(std::to_string(call.lParam)); break;
    case ParamKind::ZeroCell16: line.append(" zero16"); break;
    case ParamKind::ZeroCell32: line.append(" zero32"); break;
    case ParamKind::Text: line.append(" text"); break;
    case ParamKind::Buffer: line.append(" buffer"); break;
  }
  // An empty text is still shown as "" when the message carried one. Other routines, such as the
  // lookups, get their text printed only when there is some.
  if (!call.text.empty() || call.lParamKind == ParamKind::Text) {
    line.append(" \"").append(call.text).append("\"");
  }
  return line;
}

}  // namespace win::record
