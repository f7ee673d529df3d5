// A label: a child window captioned with its text, painted in its own
// colours, that reports a click of the left button.
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "platform/forms/internal/runtime.h"
#include "platform/forms/internal/window_registry.h"

namespace forms {
namespace {

using runtime::kLabelClass;
using runtime::Pixels;
using runtime::ToColorRef;
using runtime::WindowText;

using Labels = runtime::WindowRegistry<Label>;

// Whether a mouse message's point (client coordinates, signed) lies on
// the window.
bool PointOnWindow(win::Hwnd hwnd, win::LParam lParam) {
  const auto x = static_cast<std::int16_t>(lParam & 0xFFFF);
  const auto y = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
  win::Rect area;
  if (win::GetClientRect(hwnd, &area) == 0) return false;
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

}  // namespace

namespace runtime {

// Double-clicks are told apart so that the second press of one is not a
// second click.
void RegisterLabelClass() {
  win::WndClass label;
  label.style = win::CS_DBLCLKS;
  label.wndProc = Labels::Procedure;
  label.cursor = win::LoadCursorA(0, win::IDC_ARROW);
  label.className = kLabelClass;
  win::RegisterClassA(&label);
}

}  // namespace runtime

Label::Label(Form& form, Bounds bounds, std::u16string caption, LabelStyle style)
    : Control(form, bounds), designCaption_(std::move(caption)), style_(style) {}

// A form's controls die before the form's own destructor destroys the
// window: a label must no longer be reachable from its window by then.
Label::~Label() {
  if (hwnd_ != 0) Labels::Objects().erase(hwnd_);
  if (backBrush_ != 0) win::DeleteObject(backBrush_);
}

void Label::Create(win::Hwnd parent) {
  const Bounds& b = bounds();
  hwnd_ = win::CreateWindowExA(0, kLabelClass, ansi::FromUtf16(designCaption_).c_str(),
                               win::WS_CHILD | win::WS_VISIBLE, Pixels(b.left), Pixels(b.top),
                               Pixels(b.width), Pixels(b.height), parent, 0, nullptr);
  Labels::Objects()[hwnd_] = this;
  buttonDown_ = false;
}

std::u16string Label::Caption() const { return hwnd_ != 0 ? WindowText(hwnd_) : designCaption_; }

void Label::SetCaption(const std::u16string& caption) {
  if (hwnd_ == 0) return;
  win::SetWindowTextA(hwnd_, ansi::FromUtf16(caption).c_str());
}

win::LResult Label::Handle(win::Uint message, win::WParam wParam, win::LParam lParam) {
  const win::Hwnd self = hwnd_;
  switch (message) {
    // A click is a press and a release on the label itself. As a button
    // does, the label holds the mouse from the press to the release, so it
    // sees a release anywhere and lets go of the mouse then.
    case win::WM_LBUTTONDOWN:
      buttonDown_ = true;
      win::SetCapture(self);
      return 0;
    case win::WM_LBUTTONDBLCLK:
      // The second press of a double-click: the first one was the click.
      return 0;
    case win::WM_LBUTTONUP: {
      const bool clicked = buttonDown_ && PointOnWindow(self, lParam);
      buttonDown_ = false;
      if (win::GetCapture() == self) win::ReleaseCapture();
      if (clicked && Click) Click();  // may unload the form and this label
      return 0;
    }
    case win::WM_CAPTURECHANGED:
      // Another window took the mouse between press and release.
      buttonDown_ = false;
      return 0;
    case win::WM_SETTEXT: {
      const win::LResult result = win::DefWindowProcA(self, message, wParam, lParam);
      win::InvalidateRect(self, nullptr, 1);
      return result;
    }
    case win::WM_ERASEBKGND: return 1;
    case win::WM_PAINT: {
      win::PaintStruct paint;
      const win::Handle hdc = win::BeginPaint(self, &paint);
      win::Rect area;
      win::GetClientRect(self, &area);
      if (backBrush_ == 0) backBrush_ = win::CreateSolidBrush(ToColorRef(style_.back));
      win::FillRect(hdc, &area, backBrush_);
      win::SetBkMode(hdc, win::TRANSPARENT);
      win::SetTextColor(hdc, ToColorRef(style_.fore));
      const std::string text = ansi::FromUtf16(Caption());
      win::DrawTextA(hdc, text.c_str(), static_cast<std::int32_t>(text.size()), &area,
                     win::DT_LEFT | win::DT_NOPREFIX);
      win::EndPaint(self, &paint);
      return 0;
    }
    case win::WM_NCDESTROY:
      Labels::Objects().erase(self);
      if (backBrush_ != 0) win::DeleteObject(backBrush_);
      backBrush_ = 0;
      hwnd_ = 0;
      return 0;
    default: return win::DefWindowProcA(self, message, wParam, lParam);
  }
}

}  // namespace forms
