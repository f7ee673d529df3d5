// UTF-8 at the system's edges (terminals, command lines, files of the
// front ends); UTF-16 inside.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace utf8 {

// A lone surrogate, which has no UTF-8 form, becomes U+FFFD.
std::string FromUtf16(const std::u16string& text);

// What decoding does with bytes that are not well-formed UTF-8: a
// truncated or interrupted sequence, a stray continuation byte, an
// overlong form, a surrogate or a code point above U+10FFFF.
enum class Malformed {
  Refuse,   // the whole text is refused: nullopt
  Replace,  // each byte that begins no well-formed sequence becomes U+FFFD
};

// Never nullopt under Malformed::Replace.
std::optional<std::u16string> ToUtf16(std::string_view bytes, Malformed policy);

}  // namespace utf8
