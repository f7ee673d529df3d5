// The text box: a borderless superclass of the system's edit control.
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "platform/forms/runtime.h"

namespace forms {
namespace {

using runtime::kTextBoxClass;
using runtime::Pixels;
using runtime::WindowText;

win::WndProc editProcedure = nullptr;

// A text box in automatic drag mode: pressing the mouse button on it does
// not place the caret; the box keeps the keyboard focus. The edit control
// sees none of the left button's presses: it would take the mouse capture
// on each (the second of a double-click too) and hold it until a release
// it must also see.
win::LResult WIN_CALLBACK TextBoxProc(win::Hwnd hwnd, win::Uint message,
                                      win::WParam wParam, win::LParam lParam) {
  switch (message) {
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
      win::SetFocus(hwnd);
      return 0;
    case win::WM_LBUTTONUP:
      if (win::GetCapture() == hwnd) win::ReleaseCapture();
      win::SetFocus(hwnd);
      return 0;
    default:
      return win::CallWindowProcA(editProcedure, hwnd, message, wParam, lParam);
  }
}

}  // namespace

namespace runtime {

void RegisterTextBoxClass() {
  win::WndClass edit;
  win::GetClassInfoA("Edit", &edit);
  editProcedure = edit.wndProc;
  edit.wndProc = TextBoxProc;
  edit.className = kTextBoxClass;
  win::RegisterClassA(&edit);
}

}  // namespace runtime

TextBox::TextBox(Form& form, Bounds bounds) : Control(form, bounds) {}

void TextBox::Create(win::Hwnd parent) {
  const Bounds& b = bounds();
  hwnd_ = win::CreateWindowExA(0, kTextBoxClass, "",
                               win::WS_CHILD | win::WS_VISIBLE |
                                   win::WS_TABSTOP | win::ES_AUTOHSCROLL,
                               Pixels(b.left), Pixels(b.top), Pixels(b.width),
                               Pixels(b.height), parent, 0, nullptr);
}

std::u16string TextBox::Text() const {
  return hwnd_ != 0 ? WindowText(hwnd_) : std::u16string();
}

void TextBox::SetText(const std::u16string& text) {
  if (hwnd_ != 0) win::SetWindowTextA(hwnd_, ansi::FromUtf16(text).c_str());
}

}  // namespace forms
