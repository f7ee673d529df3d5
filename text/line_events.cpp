// The line transforms that give the application's pending events their
// turn before each line, so its handlers run while a long text is worked
// on. This is work, not a wait: the step does not sit idle when nothing
// is pending.
#include "platform/forms/forms.h"
#include "text/text.h"

namespace tolvenar {
namespace {

void HandlePendingEvents() { forms::DoEventsWithin(0); }

}  // namespace

std::u16string IndentLines(std::u16string& text) { return IndentLines(text, HandlePendingEvents); }

std::u16string FlipText(std::u16string& text) { return FlipText(text, HandlePendingEvents); }

}  // namespace tolvenar
