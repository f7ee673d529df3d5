#include "platform/forms/internal/runtime.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/forms.h"

namespace forms::runtime {

std::int32_t Pixels(double twips) {
  return static_cast<std::int32_t>(std::lround(twips / forms::kTwipsPerPixel));
}

// Wide, so a Unicode control's text comes whole; an ANSI window's is the
// same either way.
std::u16string WindowText(win::Hwnd hwnd) {
  const std::int32_t length = win::GetWindowTextLengthW(hwnd);
  if (length <= 0) return {};
  std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
  const std::int32_t copied = win::GetWindowTextW(hwnd, buffer.data(), length + 1);
  buffer.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
  return buffer;
}

}  // namespace forms::runtime
