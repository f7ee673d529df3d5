// What the forms runtime's own files share; not for its users.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/forms.h"
#include "platform/win.h"

namespace forms::runtime {

constexpr const char* kFormClass = "TolvenarForm";
constexpr const char* kLabelClass = "TolvenarLabel";
constexpr const char* kTextBoxClass = "TolvenarTextBox";

inline win::ColorRef ToColorRef(const Color& color) { return win::Rgb(color.r, color.g, color.b); }

// Twips to whole pixels, rounded.
std::int32_t Pixels(double twips);

std::u16string WindowText(win::Hwnd hwnd);

// Each control's window class, registered by the form's registration (see
// EnsureClasses in form.cpp).
void RegisterLabelClass();
void RegisterTextBoxClass();

// The last form went: the application ends and its message loop returns.
void EndApplication();

// The event-processing step's wait when nothing is pending: at most
// maxWaitMs for the next event. False when it did not wait, and the step
// then returns at once. (idle_wait.cpp; a benchmark that shows what the
// wait saves links a version that never waits.)
bool WaitForNextEvent(std::uint32_t maxWaitMs);

}  // namespace forms::runtime
