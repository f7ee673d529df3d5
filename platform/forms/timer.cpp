// A form's timer, whose tick is never re-entered.
#include "platform/forms/forms.h"

namespace forms {
namespace {

// One counter serves the timers of every form, so two timers on the same window never share an id.
std::uintptr_t nextTimerId = 1;

}  // namespace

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
  Arm();
}

void Timer::Arm() {
  const win::Hwnd hwnd = form_.hwnd();
  // Without a window, only enabled_ holds the setting until Arm runs again.
  if (hwnd == 0) return;
  if (enabled_ && intervalMs_ > 0) {
    win::SetTimer(hwnd, id_, intervalMs_, nullptr);
  } else {
    win::KillTimer(hwnd, id_);
  }
}

void Timer::Fire() {
  // A tick that comes while Tick is still running is dropped, not queued.
  if (!enabled_ || ticking_) return;
  ticking_ = true;
  if (Tick) Tick();
  ticking_ = false;
}

}  // namespace forms
