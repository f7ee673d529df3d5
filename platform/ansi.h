// Conversion between the system's UTF-16 text and the ANSI code page, the
// way every text crosses the seam. No best-fit mapping: a character the
// code page lacks becomes "?", never a look-alike.
#pragma once

#include <string>

namespace ansi {

std::string FromUtf16(const std::u16string& text);
std::u16string ToUtf16(const std::string& text);

// The text as it comes back from a round trip through the code page.
inline std::u16string RoundTrip(const std::u16string& text) { return ToUtf16(FromUtf16(text)); }

}  // namespace ansi
