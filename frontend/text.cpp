#include "frontend/text.h"

#include "platform/utf8.h"

#include <algorithm>
#include <cstdio>

namespace frontend {

std::string Utf8(const std::u16string& text) { return utf8::FromUtf16(text); }

std::optional<std::u16string> FromUtf8(const std::string& bytes) {
  return utf8::ToUtf16(bytes, utf8::Malformed::Refuse);
}

namespace {

template <class Text>
Text LowerAsciiOf(Text text) {
  for (auto& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<typename Text::value_type>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

std::string LowerAscii(std::string text) { return LowerAsciiOf(std::move(text)); }
std::u16string LowerAscii(std::u16string text) { return LowerAsciiOf(std::move(text)); }

namespace {

// The parts of a number as written: sign, whole digits, fraction digits.
struct WrittenNumber {
  bool negative = false;
  std::string whole;
  std::string fraction;
  bool hasPoint = false;
};

// Accepts an optional sign, digits and, if allowed, a point with more digits; the whole text must
// be used up, so blanks or a unit make it fail. One side of the point may be empty (".5", "5."),
// but not both. After success whole has no leading zeros, so "000" leaves it empty.
std::optional<WrittenNumber> ScanNumber(const std::string& text, bool fractionAllowed) {
  WrittenNumber number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    number.negative = text[i] == '-';
    ++i;
  }
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < text.size() && digit(text[i])) number.whole += text[i++];
  if (fractionAllowed && i < text.size() && text[i] == '.') {
    number.hasPoint = true;
    ++i;
    while (i < text.size() && digit(text[i])) number.fraction += text[i++];
  }
  if (i != text.size() || (number.whole.empty() && number.fraction.empty())) {
    return std::nullopt;
  }
  // Leading zeros say nothing; what is left must stay far within 64 bits.
  number.whole.erase(0, number.whole.find_first_not_of('0'));
  // With 15 digits at most, even the multiplication by 1000 in ParseSeconds stays below 10^18 and
  // cannot overflow.
  if (number.whole.size() > 15) return std::nullopt;
  return number;
}

// An empty string gives 0, which is how a number written as zeros arrives here.
std::int64_t WholeValue(const std::string& digits) {
  std::int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::optional<std::int64_t> ParseInteger(const std::string& text, std::int64_t low,
                                         std::int64_t high) {
  const auto number = ScanNumber(text, false);
  if (!number) return std::nullopt;
  std::int64_t value = WholeValue(number->whole);
  if (number->negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<std::int64_t> ParseSeconds(const std::string& text, std::int64_t highMs) {
  const auto number = ScanNumber(text, true);
  if (!number) return std::nullopt;
  const bool zero =
      number->whole.empty() && number->fraction.find_first_not_of('0') == std::string::npos;
  if (zero) return 0;
  if (number->negative) return std::nullopt;
  std::string thousandths = number->fraction.substr(0, 3);
  thousandths.append(3 - thousandths.size(), '0');
  std::int64_t ms = WholeValue(number->whole) * 1000 + WholeValue(thousandths);
  if (number->fraction.size() > 3 && number->fraction[3] >= '5') ++ms;
  // 0 means "for ever", so a positive limit never rounds down to it.
  ms = std::max<std::int64_t>(ms, 1);
  if (ms > highMs) return std::nullopt;
  return ms;
}

// A byte order mark selects UTF-16 in either byte order; without one the bytes must be valid
// UTF-8. The mark is not part of the result.
std::optional<std::u16string> DecodeText(const std::string& bytes) {
  const bool little = bytes.rfind("\xFF\xFE", 0) == 0;
  const bool big = bytes.rfind("\xFE\xFF", 0) == 0;
  if (!little && !big) {
    // Editors on Windows often begin a UTF-8 file with a byte order mark.
    return FromUtf8(bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes);
  }
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string text;
  text.reserve(bytes.size() / 2 - 1);
  for (std::size_t i = 2; i < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    // For little-endian input the bytes 41 00 give 0x0041; for big-endian input the same letter is
    // 00 41.
    text += static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
  }
  // Surrogates only in well-formed pairs.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A high surrogate followed by a low one is skipped as a pair; a surrogate reaching the next
    // branch stands alone, and the whole text is refused.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return std::nullopt;
    }
  }
  return text;
}

std::u16string WithCrLfLineEnds(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a line feed without a carriage return before it gets one, so "\r\n" is not doubled and
    // converting twice changes nothing.
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out += u'\r';
    out += text[i];
  }
  return out;
}

std::u16string WithoutFinalLineEnd(std::u16string text) {
  if (!text.empty() && text.back() == u'\n') {
    text.pop_back();
    if (!text.empty() && text.back() == u'\r') text.pop_back();
  }
  return text;
}

// The limit and the reported length count UTF-16 units, so a character outside the basic plane
// counts as two.
std::string QuotedForMessage(const std::u16string& text) {
  constexpr std::size_t kShown = 120;
  std::string quoted = "\"";
  if (text.size() <= kShown) {
    quoted += Utf8(text);
    quoted += '"';
    return quoted;
  }
  std::size_t cut = kShown;
  if (text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;  // keep pairs whole
  quoted += Utf8(text.substr(0, cut));
  quoted += "...\" (";
  quoted += std::to_string(text.size());
  quoted += " characters)";
  return quoted;
}

std::optional<std::vector<std::u16string>> SplitCommandLine(const std::u16string& line) {
  std::vector<std::u16string> args;
  std::size_t i = 0;
  const std::size_t n = line.size();
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  for (;;) {
    while (i < n && blank(line[i])) ++i;
    if (i >= n) break;
    std::u16string arg;
    bool quoted = false;
    while (i < n && (quoted || !blank(line[i]))) {
      const char16_t c = line[i];
      if (c == u'\\') {
        std::size_t slashes = 0;
        while (i < n && line[i] == u'\\') {
          ++slashes;
          ++i;
        }
        if (i < n && line[i] == u'"') {
          arg.append(slashes / 2, u'\\');
          if (slashes % 2 == 1) {  // an escaped quote
            arg += u'"';
            ++i;
          }
        } else {
          arg.append(slashes, u'\\');
        }
        continue;
      }
      if (c == u'"') {
        if (quoted && i + 1 < n && line[i + 1] == u'"') {
          arg += u'"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
        continue;
      }
      arg += c;
      ++i;
    }
    if (quoted) return std::nullopt;
    args.push_back(std::move(arg));
  }
  return args;
}

std::string JsonString(const std::u16string& text) {
  std::string out = "\"";
  // Characters that need no escape go out together, so that a surrogate
  // pair is converted as one character (and a lone surrogate as U+FFFD).
  std::u16string plain;
  const auto escape = [&](const char* escaped) {
    out += Utf8(plain);
    plain.clear();
    out += escaped;
  };
  for (char16_t c : text) {
    switch (c) {
      case u'"': escape("\\\""); break;
      case u'\\': escape("\\\\"); break;
      case u'\n': escape("\\n"); break;
      case u'\r': escape("\\r"); break;
      case u'\t': escape("\\t"); break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          escape(escaped);
        } else {
          plain += c;
        }
    }
  }
  out += Utf8(plain);
  return out + "\"";
}

std::string JsonString(const std::string& utf8) {
  return JsonString(*utf8::ToUtf16(utf8, utf8::Malformed::Replace));
}

std::size_t Distance(const std::string& a, const std::string& b) {
  const std::string x = LowerAscii(a), y = LowerAscii(b);
  std::vector<std::size_t> row(y.size() + 1);
  for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= x.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

}  // namespace frontend
