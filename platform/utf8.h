// UTF-8 at the system's edges (terminals, command lines, files of the
// front ends); UTF-16 inside.
#pragma once

#include <string>

namespace utf8 {

// A lone surrogate, which has no UTF-8 form, becomes U+FFFD.
std::string FromUtf16(const std::u16string& text);

}  // namespace utf8
