/*
 * Puts forms, labels, text boxes, lists and timers on Win32-style windows. Constructing a control
 * or timer enlists it with its form; Form::Load then creates the window, its controls and timers,
 * and runs OnLoad last. Messages taken by Run or DoEvents reach FormProc and LabelProc, which look
 * the window up in a map and pass the message to that object's Handle. WM_NCDESTROY undoes this,
 * and when it removes the last form it sets the ending flag that stops Run. Text and list items
 * live in the windows, so they go with them on unload.
 */
#include "platform/forms/forms.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ansi.h"

namespace forms {
namespace {

constexpr const char* kFormClass = "TolvenarForm";
constexpr const char* kLabelClass = "TolvenarLabel";
constexpr const char* kTextBoxClass = "TolvenarTextBox";

// Finds a Form from its window. An entry lasts from just after the window's creation until
// WM_NCDESTROY or the form's destructor; an empty map means that no form is loaded, which Load and
// WM_NCDESTROY both test.
std::map<win::Hwnd, Form*>& Forms() {
  static std::map<win::Hwnd, Form*> forms;
  return forms;
}

std::map<win::Hwnd, Label*>& Labels() {
  static std::map<win::Hwnd, Label*> labels;
  return labels;
}

// Set when the last form goes or WM_QUIT is taken; cleared by BeginApplication and by loading a
// form when none is loaded.
bool ending = false;
// The system edit control's own procedure, saved by EnsureClasses. TextBoxProc needs it, so no
// text box may be created before EnsureClasses has run.
win::WndProc editProc = nullptr;
// Shared by the timers of all forms, so WM_TIMER's id alone tells which timer of a form is due.
std::uintptr_t nextTimerId = 1;

// Rounds to the nearest pixel, halves away from zero: 100 twips is 6.67 and gives 7, 22.5 twips is
// 1.5 and gives 2.
std::int32_t Pixels(double twips) {
  return static_cast<std::int32_t>(std::lround(twips / kTwipsPerPixel));
}

win::ColorRef ToColorRef(const Color& color) {
  return win::Rgb(color.r, color.g, color.b);
}

std::u16string WindowText(win::Hwnd hwnd) {
  const std::int32_t length = win::GetWindowTextLengthA(hwnd);
  if (length <= 0) return {};
  // One byte more than the text, for the terminator that GetWindowTextA writes. The reported
  // length may exceed the real one, so the count actually copied decides the final size.
  std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
  const std::int32_t copied =
      win::GetWindowTextA(hwnd, buffer.data(), length + 1);
  buffer.resize(static_cast<std::size_t>(std::max(0, copied)));
  return ansi::ToUtf16(buffer);
}

// Serves list and combo boxes alike; the caller passes the matching pair of messages. The length
// is asked first because the text message takes no buffer size.
std::u16string ListText(win::Hwnd hwnd, win::Uint lengthMessage,
                        win::Uint textMessage, std::int32_t index) {
  const win::LResult length = win::SendMessageA(
      hwnd, lengthMessage, static_cast<win::WParam>(index), 0);
  // An index past the end gives the control's error value, -1, and so an empty text.
  if (length < 0) return {};
  std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
  const win::LResult copied =
      win::SendMessageA(hwnd, textMessage, static_cast<win::WParam>(index),
                        reinterpret_cast<win::LParam>(buffer.data()));
  // The copy can fail too: -1 is clamped to 0 and leaves an empty text rather than a huge size.
  buffer.resize(static_cast<std::size_t>(std::clamp<win::LResult>(
      copied, 0, length)));
  return ansi::ToUtf16(buffer);
}

win::LResult WIN_CALLBACK FormProc(win::Hwnd hwnd, win::Uint message,
                                   win::WParam wParam, win::LParam lParam) {
  const auto it = Forms().find(hwnd);
  if (it != Forms().end()) return it->second->Handle(message, wParam, lParam);
  // Messages sent while CreateWindowExA is still running arrive before the map has an entry, and
  // take this default path.
  return win::DefWindowProcA(hwnd, message, wParam, lParam);
}

win::LResult WIN_CALLBACK LabelProc(win::Hwnd hwnd, win::Uint message,
                                    win::WParam wParam, win::LParam lParam) {
  const auto it = Labels().find(hwnd);
  if (it != Labels().end()) return it->second->Handle(message, wParam, lParam);
  return win::DefWindowProcA(hwnd, message, wParam, lParam);
}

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
    // The edit control never saw the press, so it is not shown the release either.
    case win::WM_LBUTTONUP:
      if (win::GetCapture() == hwnd) win::ReleaseCapture();
      win::SetFocus(hwnd);
      return 0;
    default:
      return win::CallWindowProcA(editProc, hwnd, message, wParam, lParam);
  }
}

// Whether a mouse message's point (client coordinates, signed) lies on
// the window.
bool PointOnWindow(win::Hwnd hwnd, win::LParam lParam) {
  // While the mouse is captured, a release left of or above the window has negative coordinates. A
  // low word of 0xFFFD must read as -3, which is off the window, and not as 65533.
  const auto x = static_cast<std::int16_t>(lParam & 0xFFFF);
  const auto y = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
  win::Rect area;
  if (win::GetClientRect(hwnd, &area) == 0) return false;
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// Classes go with the desktop, so they are registered again whenever they
// are missing (a fresh simulated desktop in tests).
void EnsureClasses() {
  win::WndClass probe;
  // The form class stands for all three, since they are registered together.
  if (win::GetClassInfoA(kFormClass, &probe) != 0) return;

  win::WndClass form;
  form.style = win::CS_HREDRAW | win::CS_VREDRAW;
  form.wndProc = FormProc;
  form.cursor = win::LoadCursorA(0, win::IDC_ARROW);
  form.icon = win::LoadIconA(0, win::IDI_APPLICATION);
  // Win32 takes a system colour as a class background when it is given as the index plus one.
  // Forms without a brush of their own are erased with it.
  form.background = static_cast<win::Handle>(win::COLOR_BTNFACE + 1);
  form.className = kFormClass;
  win::RegisterClassA(&form);

  // Double-clicks are told apart so that the second press of one is not
  // a second click.
  win::WndClass label;
  label.style = win::CS_DBLCLKS;
  label.wndProc = LabelProc;
  label.cursor = win::LoadCursorA(0, win::IDC_ARROW);
  label.className = kLabelClass;
  win::RegisterClassA(&label);

  // The text box class is a copy of the system's Edit class with another procedure and name. The
  // original procedure has to be saved before it is replaced, as TextBoxProc forwards to it.
  win::WndClass edit;
  win::GetClassInfoA("Edit", &edit);
  editProc = edit.wndProc;
  edit.wndProc = TextBoxProc;
  edit.className = kTextBoxClass;
  win::RegisterClassA(&edit);
}

// Empties the queue, including what the handlers post meanwhile, and tells whether there was
// anything in it.
bool PumpPending() {
  bool any = false;
  win::Msg msg;
  while (win::PeekMessageA(&msg, 0, 0, 0, win::PM_REMOVE) != 0) {
    if (msg.message == win::WM_QUIT) {
      // Taking WM_QUIT here removes it from the queue, so a Run further up the stack would never
      // see it; the flag tells it to stop.
      ending = true;
      return true;
    }
    any = true;
    win::TranslateMessage(&msg);
    win::DispatchMessageA(&msg);
  }
  return any;
}

}  // namespace

// ---------------------------------------------------------------- Control
Control::Control(Form& form, Bounds bounds) : form_(form), bounds_(bounds) {
  // The form keeps a plain pointer and does not own the control, which must stay alive while the
  // form can be loaded or unloaded. The order of construction is the order of creation, and
  // decides which text box is first.
  form.controls_.push_back(this);
}

// ------------------------------------------------------------------ Label
Label::Label(Form& form, Bounds bounds, std::u16string caption,
             LabelStyle style)
    : Control(form, bounds), designCaption_(std::move(caption)), style_(style) {}

// A form's controls die before the form's own destructor destroys the
// window: a label must no longer be reachable from its window by then.
Label::~Label() {
  if (hwnd_ != 0) Labels().erase(hwnd_);
  if (backBrush_ != 0) win::DeleteObject(backBrush_);
}

void Label::Create(win::Hwnd parent) {
  const Bounds& b = bounds();
  hwnd_ = win::CreateWindowExA(
      0, kLabelClass, ansi::FromUtf16(designCaption_).c_str(),
      win::WS_CHILD | win::WS_VISIBLE, Pixels(b.left), Pixels(b.top),
      Pixels(b.width), Pixels(b.height), parent, 0, nullptr);
  // Entered only once the window exists, so Handle sees no message of the creation itself.
  Labels()[hwnd_] = this;
  buttonDown_ = false;
}

std::u16string Label::Caption() const {
  return hwnd_ != 0 ? WindowText(hwnd_) : designCaption_;
}

void Label::SetCaption(const std::u16string& caption) {
  // Without a window the call has no effect: the design caption stays, and the next load shows it
  // again.
  if (hwnd_ == 0) return;
  win::SetWindowTextA(hwnd_, ansi::FromUtf16(caption).c_str());
}

win::LResult Label::Handle(win::Uint message, win::WParam wParam,
                           win::LParam lParam) {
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
      // Decided before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
      // back into this method and that clears buttonDown_. Click comes last, when the press is
      // fully settled, so a handler that processes events itself finds no mouse capture left over.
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
      // The default procedure stores the text but does not redraw the client area, hence the
      // invalidation after it.
      const win::LResult result =
          win::DefWindowProcA(self, message, wParam, lParam);
      win::InvalidateRect(self, nullptr, 1);
      return result;
    }
    case win::WM_ERASEBKGND:
      // Claims the background as erased. WM_PAINT fills the whole area itself, and erasing first
      // would only make the label flicker.
      return 1;
    case win::WM_PAINT: {
      win::PaintStruct paint;
      const win::Handle hdc = win::BeginPaint(self, &paint);
      win::Rect area;
      win::GetClientRect(self, &area);
      // Made at the first paint and kept until the window or the label goes.
      if (backBrush_ == 0) backBrush_ = win::CreateSolidBrush(ToColorRef(style_.back));
      win::FillRect(hdc, &area, backBrush_);
      // Keeps the text from painting its own background over the fill; DT_NOPREFIX below draws an
      // ampersand as itself.
      win::SetBkMode(hdc, win::TRANSPARENT);
      win::SetTextColor(hdc, ToColorRef(style_.fore));
      const std::string text = ansi::FromUtf16(Caption());
      win::DrawTextA(hdc, text.c_str(), static_cast<std::int32_t>(text.size()),
                     &area, win::DT_LEFT | win::DT_NOPREFIX);
      win::EndPaint(self, &paint);
      return 0;
    }
    case win::WM_NCDESTROY:
      // The label drops its own entry, brush and handle here. After this Caption gives the design
      // caption again, and a later Create starts afresh.
      Labels().erase(self);
      if (backBrush_ != 0) win::DeleteObject(backBrush_);
      backBrush_ = 0;
      hwnd_ = 0;
      return 0;
    default:
      return win::DefWindowProcA(self, message, wParam, lParam);
  }
}

// ---------------------------------------------------------------- TextBox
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

// ---------------------------------------------------------------- ListBox
ListBox::ListBox(Form& form, Bounds bounds) : Control(form, bounds) {}

void ListBox::Create(win::Hwnd parent) {
  const Bounds& b = bounds();
  // LBS_NOINTEGRALHEIGHT keeps the designed height; the control would otherwise shrink to a whole
  // number of rows.
  hwnd_ = win::CreateWindowExA(
      0, "ListBox", "",
      win::WS_CHILD | win::WS_VISIBLE | win::WS_VSCROLL | win::WS_BORDER |
          win::LBS_NOINTEGRALHEIGHT,
      Pixels(b.left), Pixels(b.top), Pixels(b.width), Pixels(b.height), parent,
      0, nullptr);
}

void ListBox::AddItem(const std::u16string& item) {
  if (hwnd_ == 0) return;
  const std::string text = ansi::FromUtf16(item);
  // SendMessageA returns only after the control has taken the string, so the local buffer lives
  // long enough.
  win::SendMessageA(hwnd_, win::LB_ADDSTRING, 0,
                    reinterpret_cast<win::LParam>(text.c_str()));
}

std::int32_t ListBox::ListCount() const {
  if (hwnd_ == 0) return 0;
  return static_cast<std::int32_t>(
      std::max<win::LResult>(0, win::SendMessageA(hwnd_, win::LB_GETCOUNT, 0, 0)));
}

std::u16string ListBox::List(std::int32_t index) const {
  // A negative index is turned away here because the cast to WParam would make it a huge positive
  // one.
  if (hwnd_ == 0 || index < 0) return {};
  return ListText(hwnd_, win::LB_GETTEXTLEN, win::LB_GETTEXT, index);
}

void ListBox::Clear() {
  if (hwnd_ != 0) win::SendMessageA(hwnd_, win::LB_RESETCONTENT, 0, 0);
}

// --------------------------------------------------------------- ComboBox
ComboBox::ComboBox(Form& form, Bounds bounds, std::u16string text)
    : Control(form, bounds), designText_(std::move(text)) {}

void ComboBox::Create(win::Hwnd parent) {
  const Bounds& b = bounds();
  // A drop-down combo's window height includes its list.
  hwnd_ = win::CreateWindowExA(
      0, "ComboBox", "",
      win::WS_CHILD | win::WS_VISIBLE | win::WS_VSCROLL | win::CBS_DROPDOWN,
      Pixels(b.left), Pixels(b.top), Pixels(b.width), Pixels(b.height) * 8,
      parent, 0, nullptr);
  // The design text needs the window, since SetText does nothing without one. It is set on each
  // load, so text from an earlier load does not come back.
  SetText(designText_);
}

void ComboBox::AddItem(const std::u16string& item) {
  if (hwnd_ == 0) return;
  const std::string text = ansi::FromUtf16(item);
  win::SendMessageA(hwnd_, win::CB_ADDSTRING, 0,
                    reinterpret_cast<win::LParam>(text.c_str()));
}

std::int32_t ComboBox::ListCount() const {
  if (hwnd_ == 0) return 0;
  return static_cast<std::int32_t>(
      std::max<win::LResult>(0, win::SendMessageA(hwnd_, win::CB_GETCOUNT, 0, 0)));
}

std::u16string ComboBox::List(std::int32_t index) const {
  if (hwnd_ == 0 || index < 0) return {};
  return ListText(hwnd_, win::CB_GETLBTEXTLEN, win::CB_GETLBTEXT, index);
}

void ComboBox::Clear() {
  // CB_RESETCONTENT empties the edit field along with the list, so text that must survive has to
  // be read first.
  if (hwnd_ != 0) win::SendMessageA(hwnd_, win::CB_RESETCONTENT, 0, 0);
}

std::u16string ComboBox::Text() const {
  return hwnd_ != 0 ? WindowText(hwnd_) : designText_;
}

void ComboBox::SetText(const std::u16string& text) {
  if (hwnd_ != 0) win::SetWindowTextA(hwnd_, ansi::FromUtf16(text).c_str());
}

// ------------------------------------------------------------------ Timer
Timer::Timer(Form& form, std::uint32_t intervalMs, bool enabled)
    : form_(form),
      intervalMs_(intervalMs),
      designEnabled_(enabled),
      enabled_(enabled),
      id_(nextTimerId++) {
  form.timers_.push_back(this);
}

void Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Before the form is loaded this only records the flag, and Load then overwrites it with the
  // design value.
  Arm();
}

void Timer::Arm() {
  const win::Hwnd hwnd = form_.hwnd();
  if (hwnd == 0) return;
  if (enabled_ && intervalMs_ > 0) {
    // Setting a timer whose id is already running replaces it, so enabling an enabled timer starts
    // its interval again. An interval of 0 never ticks.
    win::SetTimer(hwnd, id_, intervalMs_, nullptr);
  } else {
    win::KillTimer(hwnd, id_);
  }
}

void Timer::Fire() {
  // KillTimer leaves a WM_TIMER that is already queued, so a disabled timer can still be called
  // here.
  if (!enabled_ || ticking_) return;
  ticking_ = true;
  if (Tick) Tick();
  ticking_ = false;
}

// ------------------------------------------------------------------- Form
Form::Form(FormSettings settings) : settings_(std::move(settings)) {}

Form::~Form() {
  if (hwnd_ != 0) {
    // Dropped from the map before the window is destroyed, so that its last messages go to the
    // default procedure. Handle would walk controls_, whose controls may already be gone.
    Forms().erase(hwnd_);
    const win::Hwnd hwnd = hwnd_;
    hwnd_ = 0;
    win::DestroyWindow(hwnd);
  }
}

void Form::Load() {
  EnsureClasses();
  if (Forms().empty()) ending = false;  // the application (re)starts

  win::Dword style = win::WS_OVERLAPPED | win::WS_CAPTION | win::WS_CLIPCHILDREN;
  if (settings_.controlBox) style |= win::WS_SYSMENU;
  if (settings_.minButton) style |= win::WS_MINIMIZEBOX;
  if (settings_.maxButton) style |= win::WS_MAXIMIZEBOX;
  if (settings_.border == Border::Sizable) style |= win::WS_THICKFRAME;

  const Bounds& client = settings_.clientArea;
  // The settings place the client area; AdjustWindowRectEx grows it outwards by frame and caption.
  // A client left of 1500 twips is pixel 100, and with a frame of 3 pixels the window starts at
  // 97, so left_ becomes 1455.
  win::Rect outer{Pixels(client.left), Pixels(client.top),
                  Pixels(client.left) + Pixels(client.width),
                  Pixels(client.top) + Pixels(client.height)};
  win::AdjustWindowRectEx(&outer, style, 0, 0);
  const std::string caption = ansi::FromUtf16(settings_.caption);
  hwnd_ = win::CreateWindowExA(0, kFormClass, caption.c_str(), style,
                               outer.left, outer.top, outer.right - outer.left,
                               outer.bottom - outer.top, 0, 0, nullptr);
  if (hwnd_ == 0) return;
  Forms()[hwnd_] = this;
  left_ = outer.left * kTwipsPerPixel;
  top_ = outer.top * kTwipsPerPixel;
  width_ = (outer.right - outer.left) * kTwipsPerPixel;
  height_ = (outer.bottom - outer.top) * kTwipsPerPixel;
  if (settings_.back != nullptr) {
    backBrush_ = win::CreateSolidBrush(ToColorRef(*settings_.back));
  }
  for (Control* control : controls_) control->Create(hwnd_);
  for (Timer* timer : timers_) {
    // Each load starts from the design state, whatever SetEnabled did before.
    timer->enabled_ = timer->designEnabled_;
    timer->ticking_ = false;
    timer->Arm();
  }
  // Runs last, so the handler finds its controls created and its timers armed. It may also unload
  // the form, so callers must check IsLoaded afterwards.
  OnLoad();
}

void Form::LoadHidden() {
  if (!IsLoaded()) Load();
}

void Form::Show() {
  if (!IsLoaded()) Load();
  if (!IsLoaded()) return;  // its Load handler unloaded it
  win::ShowWindow(hwnd_, win::SW_SHOW);
  // Changes only the stacking order; the flags make the zero position and size ignored.
  win::SetWindowPos(hwnd_, win::HWND_TOP, 0, 0, 0, 0,
                    win::SWP_NOMOVE | win::SWP_NOSIZE);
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

void Form::Unload() {
  // The flag stops a second Unload, called from OnUnload or from a WM_CLOSE handled during it.
  if (!IsLoaded() || unloading_) return;
  unloading_ = true;
  // Runs while the window still exists, so the handler can read texts and list items for the last
  // time.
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
  // Sends WM_WINDOWPOSCHANGED back into Handle before returning, so the fields must hold the new
  // values by now.
  win::MoveWindow(hwnd_, Pixels(left_), Pixels(top_), Pixels(width_),
                  Pixels(height_), 1);
}

void Form::SetLeft(double twips) {
  left_ = twips;
  Place();
}

void Form::SetTop(double twips) {
  top_ = twips;
  Place();
}

win::LResult Form::Handle(win::Uint message, win::WParam wParam,
                          win::LParam lParam) {
  const win::Hwnd self = hwnd_;
  switch (message) {
    case win::WM_CLOSE:
      Unload();
      return 0;
    case win::WM_ACTIVATE:
      if ((wParam & 0xFFFF) != 0) {  // not WA_INACTIVE
        // Returns without the default procedure, which would give the focus to the form itself.
        FocusFirstTextBox();
        return 0;
      }
      return win::DefWindowProcA(self, message, wParam, lParam);
    case win::WM_TIMER:
      for (Timer* timer : timers_) {
        if (timer->id_ == wParam) {
          timer->Fire();
          // The tick may have unloaded the form, so nothing more is looked at after it.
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
        // SetLeft(100) puts the window at pixel 7. Pixels(100) is 7 too, so left_ stays 100 and
        // does not become 105. Dragged to pixel 20, it becomes 300.
        if (outer.left != Pixels(left_)) left_ = outer.left * kTwipsPerPixel;
        if (outer.top != Pixels(top_)) top_ = outer.top * kTwipsPerPixel;
      }
      return win::DefWindowProcA(self, message, wParam, lParam);
    }
    case win::WM_ERASEBKGND:
      if (backBrush_ != 0) {
        win::Rect area;
        win::GetClientRect(self, &area);
        // For this message wParam carries the device context to paint on.
        win::FillRect(static_cast<win::Handle>(wParam), &area, backBrush_);
        return 1;
      }
      return win::DefWindowProcA(self, message, wParam, lParam);
    case win::WM_NCDESTROY: {
      Forms().erase(self);
      // The child windows are already destroyed; controls without a Handle of their own learn it
      // only here.
      for (Control* control : controls_) control->Forget();
      if (backBrush_ != 0) win::DeleteObject(backBrush_);
      backBrush_ = 0;
      hwnd_ = 0;
      if (Forms().empty()) {
        // The flag stops Run after the current message, or a polling caller that asks Ending; the
        // quit message wakes a loop that is blocked waiting.
        ending = true;
        win::PostQuitMessage(0);
      }
      return 0;
    }
    default:
      return win::DefWindowProcA(self, message, wParam, lParam);
  }
}

// ---------------------------------------------------------------- runtime
void DoEventsWithin(std::uint32_t maxWaitMs) {
  if (PumpPending()) return;
#ifdef TOLVENAR_BUSY_EVENT_STEP
  // Only for the benchmark that shows what waiting saves: the step
  // returns at once, as a plain polling loop would.
  (void)maxWaitMs;
  return;
#endif
  // Reached only with the queue drained, so it sleeps until new input or the time limit, and the
  // second pass handles whatever arrived.
  win::MsgWaitForMultipleObjects(0, nullptr, 0, maxWaitMs, win::QS_ALLINPUT);
  PumpPending();
}

void DoEvents() { DoEventsWithin(kIdleWaitMs); }

bool Ending() { return ending; }

void BeginApplication() { ending = false; }

int Run() {
  while (!ending) {
    win::Msg msg;
    // GetMessageA gives 0 for WM_QUIT and -1 on failure; both end the loop.
    if (win::GetMessageA(&msg, 0, 0, 0) <= 0) {
      ending = true;
      break;
    }
    win::TranslateMessage(&msg);
    win::DispatchMessageA(&msg);
  }
  return 0;
}

double ScreenWidthTwips() {
  // A screen 1920 pixels wide gives 28800 twips.
  return win::GetSystemMetrics(win::SM_CXSCREEN) * kTwipsPerPixel;
}

double ScreenHeightTwips() {
  return win::GetSystemMetrics(win::SM_CYSCREEN) * kTwipsPerPixel;
}

}  // namespace forms
