#include "client/calls.h"

#include "client/outcome.h"

#include "platform/ansi.h"
#include "platform/call_record.h"

namespace tolvenar::calls {

win::Hwnd NthChild(win::Hwnd parent, const char* className, int n) {
  win::Hwnd child = 0;
  for (int i = 0; i < n; ++i) {
    child = Child(parent, className, child);
    // A search "after 0" would start again from the first child.
    if (child == 0) return 0;
  }
  return child;
}

win::LResult SendText(win::Hwnd window, win::Uint message, win::WParam wParam,
                      std::u16string& text) {
  const std::string buffer = ansi::FromUtf16(text);
  const win::LResult result =
      win::SendMessageA(window, message, wParam, reinterpret_cast<win::LParam>(buffer.c_str()));
  text = ansi::ToUtf16(buffer);
  return result;
}

bool WriteField(win::Hwnd field, std::u16string& text) {
  SendText(field, win::WM_SETTEXT, 0, text);
  if (field == 0 || Answered()) return true;
  outcome::Mark(Outcome::NotWritten);
  return false;
}

template <typename Cell>
win::LResult SendWithZeroCell(win::Hwnd window, win::Uint message, win::WParam wParam) {
  Cell cell = 0;
  const win::record::ZeroCellArgument declared(&cell, sizeof cell);
  return win::SendMessageA(window, message, wParam, reinterpret_cast<win::LParam>(&cell));
}

template win::LResult SendWithZeroCell<std::int32_t>(win::Hwnd, win::Uint, win::WParam);
template win::LResult SendWithZeroCell<std::int16_t>(win::Hwnd, win::Uint, win::WParam);

}  // namespace tolvenar::calls
