// The text box: a borderless superclass of the system's edit control.
#include <set>

#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "platform/forms/internal/runtime.h"

namespace forms {
namespace {

using runtime::kTextBoxClass;
using runtime::Pixels;
using runtime::WindowText;

win::WndProc editProcedure = nullptr;

// A caret that has seen no key or click for a while stops blinking and
// stays drawn, as current Windows does: a blinking caret wakes an idle
// application twice a second (and draws each time) for nothing.
constexpr std::uintptr_t kCaretRestTimer = 0x544C;  // none of the edit control's
constexpr std::uint32_t kCaretRestMs = 5000;

// Text boxes whose caret rests: the system's is hidden and the box draws
// a still one in its place.
std::set<win::Hwnd>& RestingCarets() {
  static std::set<win::Hwnd> resting;
  return resting;
}

// The box's caret, in its client area; empty when it has none.
win::Rect CaretRect(win::Hwnd hwnd) {
  win::GuiThreadInfo info;
  if (win::GetGUIThreadInfo(win::GetWindowThreadProcessId(hwnd, nullptr), &info) == 0 ||
      info.caret != hwnd) {
    return {};
  }
  return info.caretRect;
}

void RestCaret(win::Hwnd hwnd) {
  win::KillTimer(hwnd, kCaretRestTimer);
  if (RestingCarets().count(hwnd) != 0 || win::GetFocus() != hwnd) return;
  if (win::HideCaret(hwnd) == 0) return;
  RestingCarets().insert(hwnd);
  const win::Rect caret = CaretRect(hwnd);
  win::InvalidateRect(hwnd, &caret, 0);
}

// The user is at the box: the caret blinks again, and rests a while after
// the last key or click.
void WakeCaret(win::Hwnd hwnd) {
  if (RestingCarets().erase(hwnd) != 0) {
    const win::Rect caret = CaretRect(hwnd);
    win::InvalidateRect(hwnd, &caret, 0);  // the still caret goes
    win::ShowCaret(hwnd);
  }
  if (win::GetFocus() == hwnd) win::SetTimer(hwnd, kCaretRestTimer, kCaretRestMs, nullptr);
}

// The focus went, and the edit control's caret with it.
void ForgetCaret(win::Hwnd hwnd) {
  win::KillTimer(hwnd, kCaretRestTimer);
  if (RestingCarets().erase(hwnd) != 0) {
    const win::Rect caret = CaretRect(hwnd);
    win::InvalidateRect(hwnd, &caret, 0);
  }
}

win::LResult PaintWithStillCaret(win::Hwnd hwnd) {
  static const win::Handle caretBrush = win::CreateSolidBrush(win::Rgb(0, 0, 0));
  win::PaintStruct paint;
  const win::Handle hdc = win::BeginPaint(hwnd, &paint);
  // The edit control paints into a device context it is given.
  const win::LResult result =
      win::CallWindowProcW(editProcedure, hwnd, win::WM_PAINT, static_cast<win::WParam>(hdc), 0);
  const win::Rect caret = CaretRect(hwnd);
  if (caret.right > caret.left && caret.bottom > caret.top) win::FillRect(hdc, &caret, caretBrush);
  win::EndPaint(hwnd, &paint);
  return result;
}

// A text box in automatic drag mode: pressing the mouse button on it does
// not place the caret; the box keeps the keyboard focus. The edit control
// sees none of the left button's presses: it would take the mouse capture
// on each (the second of a double-click too) and hold it until a release
// it must also see.
win::LResult WIN_CALLBACK TextBoxProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                      win::LParam lParam) {
  switch (message) {
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
      win::SetFocus(hwnd);
      WakeCaret(hwnd);
      return 0;
    case win::WM_LBUTTONUP:
      if (win::GetCapture() == hwnd) win::ReleaseCapture();
      win::SetFocus(hwnd);
      WakeCaret(hwnd);
      return 0;
    case win::WM_TIMER:
      if (wParam != kCaretRestTimer) break;
      RestCaret(hwnd);
      return 0;
    case win::WM_PAINT:
      if (RestingCarets().count(hwnd) == 0) break;
      return PaintWithStillCaret(hwnd);
    case win::WM_SETFOCUS: {
      // The edit control makes a fresh caret, shown.
      RestingCarets().erase(hwnd);
      const win::LResult result =
          win::CallWindowProcW(editProcedure, hwnd, message, wParam, lParam);
      WakeCaret(hwnd);
      return result;
    }
    case win::WM_KILLFOCUS: ForgetCaret(hwnd); break;
    case win::WM_NCDESTROY: RestingCarets().erase(hwnd); break;
    // Keys, other buttons and what moves the caret from outside.
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN:
    case win::WM_CHAR:
    case win::WM_RBUTTONDOWN:
    case win::WM_SETTEXT:
    case win::EM_SETSEL: WakeCaret(hwnd); break;
    default: break;
  }
  return win::CallWindowProcW(editProcedure, hwnd, message, wParam, lParam);
}

}  // namespace

namespace runtime {

void RegisterTextBoxClass() {
  win::WndClass edit;
  // A Unicode superclass, so the box keeps every character.
  win::GetClassInfoW("Edit", &edit);
  editProcedure = edit.wndProc;
  edit.wndProc = TextBoxProc;
  edit.className = kTextBoxClass;
  win::RegisterClassW(&edit);
}

}  // namespace runtime

TextBox::TextBox(Form& form, Bounds bounds) : Control(form, bounds) {}

void TextBox::Create(win::Hwnd parent) {
  const Bounds& b = bounds();
  const std::string name = kTextBoxClass;
  hwnd_ = win::CreateWindowExW(
      0, std::u16string(name.begin(), name.end()).c_str(), u"",
      win::WS_CHILD | win::WS_VISIBLE | win::WS_TABSTOP | win::ES_AUTOHSCROLL, Pixels(b.left),
      Pixels(b.top), Pixels(b.width), Pixels(b.height), parent, 0, nullptr);
}

std::u16string TextBox::Text() const { return hwnd_ != 0 ? WindowText(hwnd_) : std::u16string(); }

void TextBox::SetText(const std::u16string& text) {
  if (hwnd_ != 0) win::SetWindowTextW(hwnd_, text.c_str());
}

}  // namespace forms
