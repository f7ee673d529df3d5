#include "platform/utf8.h"

#include <cstdint>

namespace utf8 {
namespace {

// The code point of the well-formed sequence that begins at `at`, and its
// length in bytes; a length of 0 when no well-formed sequence begins there.
struct Decoded {
  char32_t code = 0;
  std::size_t length = 0;
};

Decoded DecodeAt(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t extra;
  char32_t code;
  if (lead < 0x80) return {lead, 1};
  if ((lead >> 5) == 0x06) {
    extra = 1;
    code = lead & 0x1F;
  } else if ((lead >> 4) == 0x0E) {
    extra = 2;
    code = lead & 0x0F;
  } else if ((lead >> 3) == 0x1E) {
    extra = 3;
    code = lead & 0x07;
  } else return {};                           // a continuation byte, or no lead byte of UTF-8
  if (bytes.size() - at <= extra) return {};  // cut short by the text's end
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(bytes[at + k]);
    if ((next & 0xC0) != 0x80) return {};
    code = (code << 6) | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return {};  // overlong, out of range or a surrogate
  }
  return {code, extra + 1};
}

void Append(std::u16string& out, char32_t code) {
  if (code >= 0x10000) {
    out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    out += static_cast<char16_t>(code);
  }
}

}  // namespace

std::optional<std::u16string> ToUtf16(std::string_view bytes, Malformed policy) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const Decoded decoded = DecodeAt(bytes, at);
    if (decoded.length == 0) {
      if (policy == Malformed::Refuse) return std::nullopt;
      out += u'\uFFFD';
      ++at;
      continue;
    }
    Append(out, decoded.code);
    at += decoded.length;
  }
  return out;
}

std::string FromUtf16(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace utf8
