// The forms runtime: forms, labels, a borderless text box, list and combo
// boxes and timers, written once over win:: so that the same application
// runs on the simulated desktop and on a real window system.
//
// A form is a real top-level window; its controls are child windows that
// answer the same messages a user's mouse and keyboard produce. Positions
// and sizes are in twips, 15 to a pixel. A form's controls keep their
// design-time settings while it is unloaded and are created afresh, with
// those settings, each time it is loaded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace forms {

constexpr double kTwipsPerPixel = 15.0;

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

// Twips, as the design tables give them.
struct Bounds {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

enum class Border { FixedSingle, Sizable };

class Form;

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  win::Hwnd hwnd() const { return hwnd_; }
  Form& form() const { return form_; }
  const Bounds& bounds() const { return bounds_; }

 protected:
  Control(Form& form, Bounds bounds);

 private:
  friend class Form;
  virtual void Create(win::Hwnd parent) = 0;
  virtual void Forget() { hwnd_ = 0; }

  Form& form_;
  Bounds bounds_;

 protected:
  win::Hwnd hwnd_ = 0;
};

struct LabelStyle {
  Color back{0, 0, 255};
  Color fore{0, 0, 0};
};

class Label : public Control {
 public:
  Label(Form& form, Bounds bounds, std::u16string caption, LabelStyle style);
  ~Label() override;

  std::u16string Caption() const;
  void SetCaption(const std::u16string& caption);
  const LabelStyle& style() const { return style_; }

  std::function<void()> Click;

  // The label's window procedure, reached through the runtime.
  win::LResult Handle(win::Uint message, win::WParam wParam, win::LParam lParam);

 private:
  void Create(win::Hwnd parent) override;
  std::u16string designCaption_;
  LabelStyle style_;
  win::Handle backBrush_ = 0;
  bool buttonDown_ = false;
};

class TextBox : public Control {
 public:
  // White on the system's default colours, as an edit box is.
  TextBox(Form& form, Bounds bounds);
  std::u16string Text() const;
  void SetText(const std::u16string& text);

 private:
  void Create(win::Hwnd parent) override;
};

// What a list box and a combo box share: a list of texts that the window
// keeps, reached through the control's own messages.
class ItemList : public Control {
 public:
  void AddItem(const std::u16string& item);
  std::int32_t ListCount() const;
  std::u16string List(std::int32_t index) const;
  void Clear();

 protected:
  // The control's messages for what every list of texts does.
  struct ItemMessages {
    win::Uint add;
    win::Uint count;
    win::Uint textLength;
    win::Uint text;
    win::Uint reset;
  };
  ItemList(Form& form, Bounds bounds, const ItemMessages& messages);

 private:
  ItemMessages messages_;
};

class ListBox : public ItemList {
 public:
  ListBox(Form& form, Bounds bounds);

 private:
  void Create(win::Hwnd parent) override;
};

class ComboBox : public ItemList {
 public:
  ComboBox(Form& form, Bounds bounds, std::u16string text);
  std::u16string Text() const;
  void SetText(const std::u16string& text);

 private:
  void Create(win::Hwnd parent) override;
  std::u16string designText_;
};

// A timer of a form. Its tick is never re-entered: a tick that falls due
// while the previous one is still running (inside its own event
// processing) is dropped.
class Timer {
 public:
  Timer(Form& form, std::uint32_t intervalMs, bool enabled);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  std::uint32_t Interval() const { return intervalMs_; }
  bool Ticking() const { return ticking_; }

  std::function<void()> Tick;

 private:
  friend class Form;
  void Arm();
  void Fire();

  Form& form_;
  std::uint32_t intervalMs_;
  bool designEnabled_;
  bool enabled_;
  bool ticking_ = false;
  std::uintptr_t id_ = 0;
};

struct FormSettings {
  std::u16string caption;
  Bounds clientArea;  // where the client area lies and how large it is
  Border border = Border::Sizable;
  bool controlBox = true;
  bool minButton = true;
  bool maxButton = true;
  const Color* back = nullptr;  // nullptr: the system's window colour
};

class Form {
 public:
  explicit Form(FormSettings settings);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  // Loads the form if it is not loaded (creating its window and controls
  // and running Load), then shows it without modality and brings it
  // forward.
  void Show();
  // Loads the form without showing it (for a host's own hidden controls).
  void LoadHidden();
  // Runs Unload and destroys the window. When no form is left loaded, the
  // application ends (its message loop returns).
  void Unload();
  bool IsLoaded() const { return hwnd_ != 0; }
  win::Hwnd hwnd() const { return hwnd_; }
  const FormSettings& settings() const { return settings_; }

  // The window's outer position and width, in twips. Reading gives back
  // exactly what was last set, fractions included.
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  void SetLeft(double twips);
  void SetTop(double twips);

  win::LResult Handle(win::Uint message, win::WParam wParam, win::LParam lParam);

 protected:
  virtual void OnLoad() {}
  virtual void OnUnload() {}

 private:
  friend class Control;
  friend class Timer;
  void Load();
  void Place();
  void FocusFirstTextBox();

  FormSettings settings_;
  std::vector<Control*> controls_;
  std::vector<Timer*> timers_;
  win::Hwnd hwnd_ = 0;
  win::Handle backBrush_ = 0;
  double left_ = 0;
  double top_ = 0;
  double width_ = 0;
  double height_ = 0;
  bool unloading_ = false;
};

// The event-processing step: handles every pending event of the
// application (clicks, keys, timer ticks); when none is pending, waits a
// short while for one instead of returning at once, so a polling caller
// burns no CPU.
void DoEvents();
// The same, waiting at most maxWaitMs for an event when none is pending.
void DoEventsWithin(std::uint32_t maxWaitMs);
// The wait DoEvents uses when nothing is pending.
constexpr std::uint32_t kIdleWaitMs = 10;

// Held by a waiter that blocks for the window system's news itself between
// passes (the library's waits) around each pass: inside it DoEvents handles
// what is pending and returns without a wait of its own, and the waiter
// learns whether the pass handles the application's events at all (so it
// knows whether the application's messages may wake it).
class WaiterPass {
 public:
  WaiterPass();
  ~WaiterPass();
  WaiterPass(const WaiterPass&) = delete;
  WaiterPass& operator=(const WaiterPass&) = delete;
  bool HandledEvents() const { return steps_ != 0; }

 private:
  friend void DoEventsWithin(std::uint32_t maxWaitMs);
  WaiterPass* outer_;
  std::uint32_t steps_ = 0;
};

// True once the last form has been unloaded: the application is ending.
bool Ending();
// Forgets that an earlier application on this desktop has ended, for a
// host that starts a fresh one in the same process (a test, a session
// player). Loading a form when none is loaded does the same.
void BeginApplication();

// The application's message loop; returns when the last form is unloaded.
int Run();

double ScreenWidthTwips();
double ScreenHeightTwips();

}  // namespace forms
