/*
 * Converts twips to pixels and reads a window's text as UTF-16, for the controls that place their
 * windows and report their text through it.
 */
#include "platform/forms/runtime.h"

#include <algorithm>
#include <cmath>

#include "platform/ansi.h"
#include "platform/forms/forms.h"

namespace forms::runtime {

std::int32_t Pixels(double twips) {
  return static_cast<std::int32_t>(std::lround(twips / forms::kTwipsPerPixel));
}

std::u16string WindowText(win::Hwnd hwnd) {
  const std::int32_t length = win::GetWindowTextLengthA(hwnd);
  if (length <= 0) return {};
  // The extra byte holds the NUL, which the size passed below includes.
  std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
  const std::int32_t copied =
      win::GetWindowTextA(hwnd, buffer.data(), length + 1);
  buffer.resize(static_cast<std::size_t>(std::max(0, copied)));
  return ansi::ToUtf16(buffer);
}

}  // namespace forms::runtime
