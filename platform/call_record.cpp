// The shared half of the call record: naming and describing calls, and the
// observer both backends report to.
#include "platform/call_record.h"

#include <cstdio>
#include <map>

namespace win::record {
namespace {

Observer& TheObserver() {
  static Observer observer;
  return observer;
}

}  // namespace

void SetObserver(Observer observer) { TheObserver() = std::move(observer); }

const Observer& CurrentObserver() { return TheObserver(); }

bool TakesText(Uint message) {
  switch (message) {
    case WM_SETTEXT:
    case EM_REPLACESEL:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
      return true;
    default:
      return false;
  }
}

bool FillsBuffer(Uint message) {
  return message == WM_GETTEXT || message == LB_GETTEXT ||
         message == CB_GETLBTEXT;
}

bool IsMessageRoutine(const std::string& routine) {
  return routine == "SendMessageA" || routine == "PostMessageA";
}

std::string MessageName(Uint message) {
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
  const auto it = names.find(message);
  if (it != names.end()) return it->second;
  char number[16];
  std::snprintf(number, sizeof number, "0x%04X", message);
  return number;
}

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
  if (!call.text.empty() || call.lParamKind == ParamKind::Text) {
    line.append(" \"").append(call.text).append("\"");
  }
  return line;
}

}  // namespace win::record
