// Forms: top-level windows that own their controls and timers.
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "platform/forms/internal/runtime.h"
#include "platform/forms/internal/window_registry.h"

namespace forms {
namespace {

using runtime::kFormClass;
using runtime::Pixels;
using runtime::ToColorRef;

using Forms = runtime::WindowRegistry<Form>;

// Classes go with the desktop, so they are registered again whenever they
// are missing (a fresh simulated desktop in tests).
void EnsureClasses() {
  win::WndClass probe;
  if (win::GetClassInfoA(kFormClass, &probe) != 0) return;

  win::WndClass form;
  form.style = win::CS_HREDRAW | win::CS_VREDRAW;
  form.wndProc = Forms::Procedure;
  form.cursor = win::LoadCursorA(0, win::IDC_ARROW);
  form.icon = win::LoadIconA(0, win::IDI_APPLICATION);
  form.background = static_cast<win::Handle>(win::COLOR_BTNFACE + 1);
  form.className = kFormClass;
  win::RegisterClassA(&form);

  runtime::RegisterLabelClass();
  runtime::RegisterTextBoxClass();
}

}  // namespace

// The order of construction becomes the order in which Load() creates the controls and in which
// FocusFirstTextBox() searches them.
Control::Control(Form& form, Bounds bounds) : form_(form), bounds_(bounds) {
  form.controls_.push_back(this);
}

Form::Form(FormSettings settings) : settings_(std::move(settings)) {}

Form::~Form() {
  if (hwnd_ != 0) {
    Forms::Objects().erase(hwnd_);
    const win::Hwnd hwnd = hwnd_;
    hwnd_ = 0;
    win::DestroyWindow(hwnd);
  }
}

void Form::Load() {
  EnsureClasses();
  // The first form: the application (re)starts.
  if (Forms::Objects().empty()) BeginApplication();

  win::Dword style = win::WS_OVERLAPPED | win::WS_CAPTION | win::WS_CLIPCHILDREN;
  if (settings_.controlBox) style |= win::WS_SYSMENU;
  if (settings_.minButton) style |= win::WS_MINIMIZEBOX;
  if (settings_.maxButton) style |= win::WS_MAXIMIZEBOX;
  if (settings_.border == Border::Sizable) style |= win::WS_THICKFRAME;

  const Bounds& client = settings_.clientArea;
  win::Rect outer{Pixels(client.left), Pixels(client.top),
                  Pixels(client.left) + Pixels(client.width),
                  Pixels(client.top) + Pixels(client.height)};
  win::AdjustWindowRectEx(&outer, style, 0, 0);
  const std::string caption = ansi::FromUtf16(settings_.caption);
  hwnd_ = win::CreateWindowExA(0, kFormClass, caption.c_str(), style, outer.left, outer.top,
                               outer.right - outer.left, outer.bottom - outer.top, 0, 0, nullptr);
  if (hwnd_ == 0) return;
  Forms::Objects()[hwnd_] = this;
  left_ = outer.left * kTwipsPerPixel;
  top_ = outer.top * kTwipsPerPixel;
  width_ = (outer.right - outer.left) * kTwipsPerPixel;
  height_ = (outer.bottom - outer.top) * kTwipsPerPixel;
  if (settings_.back != nullptr) {
    backBrush_ = win::CreateSolidBrush(ToColorRef(*settings_.back));
  }
  for (Control* control : controls_) control->Create(hwnd_);
  for (Timer* timer : timers_) {
    timer->enabled_ = timer->designEnabled_;
    timer->ticking_ = false;
    timer->Arm();
  }
  OnLoad();
}

void Form::LoadHidden() {
  if (!IsLoaded()) Load();
}

void Form::Show() {
  if (!IsLoaded()) Load();
  if (!IsLoaded()) return;  // its Load handler unloaded it
  win::ShowWindow(hwnd_, win::SW_SHOW);
  win::SetWindowPos(hwnd_, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  win::SetForegroundWindow(hwnd_);
  FocusFirstTextBox();
}

// The keyboard focus goes to the first text box, as it does again each
// time the form is activated.
void Form::FocusFirstTextBox() {
  for (Control* control : controls_) {
    if (dynamic_cast<TextBox*>(control) != nullptr && control->hwnd() != 0) {
      win::SetFocus(control->hwnd());
      return;
    }
  }
}

// The flag stops a second unload when OnUnload() itself calls Unload() or closes the form. The
// handler runs while the window and its controls still exist.
void Form::Unload() {
  if (!IsLoaded() || unloading_) return;
  unloading_ = true;
  OnUnload();  // never cancelled
  for (Timer* timer : timers_) {
    if (hwnd_ != 0) win::KillTimer(hwnd_, timer->id_);
  }
  const win::Hwnd hwnd = hwnd_;
  if (hwnd != 0) win::DestroyWindow(hwnd);  // WM_NCDESTROY forgets it
  unloading_ = false;
}

void Form::Place() {
  if (hwnd_ == 0) return;
  win::MoveWindow(hwnd_, Pixels(left_), Pixels(top_), Pixels(width_), Pixels(height_), 1);
}

void Form::SetLeft(double twips) {
  left_ = twips;
  Place();
}

void Form::SetTop(double twips) {
  top_ = twips;
  Place();
}

win::LResult Form::Handle(win::Uint message, win::WParam wParam, win::LParam lParam) {
  const win::Hwnd self = hwnd_;
  switch (message) {
    case win::WM_CLOSE: Unload(); return 0;
    case win::WM_ACTIVATE:
      if ((wParam & 0xFFFF) != 0) {  // not WA_INACTIVE
        FocusFirstTextBox();
        return 0;
      }
      return win::DefWindowProcA(self, message, wParam, lParam);
    case win::WM_TIMER:
      for (Timer* timer : timers_) {
        if (timer->id_ == wParam) {
          timer->Fire();
          break;
        }
      }
      return 0;
    case win::WM_WINDOWPOSCHANGED: {
      // The window system may move the form itself (the user dragging it):
      // its new place is the form's. Where the last setting put it, the
      // setting stays, fractions included.
      win::Rect outer;
      if (win::GetWindowRect(self, &outer) != 0) {
        if (outer.left != Pixels(left_)) left_ = outer.left * kTwipsPerPixel;
        if (outer.top != Pixels(top_)) top_ = outer.top * kTwipsPerPixel;
      }
      return win::DefWindowProcA(self, message, wParam, lParam);
    }
    case win::WM_ERASEBKGND:
      if (backBrush_ != 0) {
        win::Rect area;
        win::GetClientRect(self, &area);
        win::FillRect(static_cast<win::Handle>(wParam), &area, backBrush_);
        return 1;
      }
      return win::DefWindowProcA(self, message, wParam, lParam);
    case win::WM_NCDESTROY: {
      Forms::Objects().erase(self);
      for (Control* control : controls_) control->Forget();
      if (backBrush_ != 0) win::DeleteObject(backBrush_);
      backBrush_ = 0;
      hwnd_ = 0;
      if (Forms::Objects().empty()) runtime::EndApplication();
      return 0;
    }
    default: return win::DefWindowProcA(self, message, wParam, lParam);
  }
}

double ScreenWidthTwips() { return win::GetSystemMetrics(win::SM_CXSCREEN) * kTwipsPerPixel; }

double ScreenHeightTwips() { return win::GetSystemMetrics(win::SM_CYSCREEN) * kTwipsPerPixel; }

}  // namespace forms
