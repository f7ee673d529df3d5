#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "text/text.h"

namespace tolvenar {
namespace {

const std::u16string kCrLf = u"\r\n";

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether a surrogate pair begins at i: the transforms that move or double
// characters keep its two units together.
bool PairAt(const std::u16string& text, std::size_t i) {
  return i + 1 < text.size() && IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1]);
}

std::size_t CharacterLength(const std::u16string& text, std::size_t i) {
  return PairAt(text, i) ? 2 : 1;
}

void StripBreaks(std::u16string& piece) {
  std::erase_if(piece, [](char16_t c) { return c == u'\r' || c == u'\n'; });
}

// Lines 1..CountLines(work) of a text that holds a carriage return: line i
// is what GetLine(work, i) gives, taken in one pass.
std::vector<std::u16string> SplitLines(const std::u16string& work) {
  std::vector<std::u16string> lines;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t cr = work.find(u'\r', begin);
    std::u16string line =
        work.substr(begin, cr == std::u16string::npos ? std::u16string::npos : cr - begin);
    StripBreaks(line);
    lines.push_back(std::move(line));
    if (cr == std::u16string::npos) return lines;
    begin = cr + 1;
  }
}

// The transforms end with a CR LF behind the last line and the empty line
// behind that; the cut removes them.
std::u16string DropLast(const std::u16string& text, std::size_t count) {
  return text.size() > count ? text.substr(0, text.size() - count) : std::u16string();
}

enum class Order { Forward, Backward };

using LineChange = std::function<std::u16string(const std::u16string&)>;

// The line transforms' one pattern: each line of work (a text with CR LF
// added, so its last line is the empty one), changed and followed by
// CR LF. Backward takes the lines before that empty one last to first and
// the empty one still last. The step runs before each line.
std::u16string MapLines(const std::u16string& work, const LineChange& change,
                        const LineStep& step = {}, Order order = Order::Forward) {
  std::vector<std::u16string> lines = SplitLines(work);
  if (order == Order::Backward) std::reverse(lines.begin(), lines.end() - 1);
  std::u16string out;
  for (const std::u16string& line : lines) {
    if (step) step();
    out += change(line) + kCrLf;
  }
  return out;
}

std::u16string Unchanged(const std::u16string& line) { return line; }

std::u16string Swap(std::u16string& text, const char16_t* first, const char16_t* second) {
  std::u16string a = first;
  std::u16string b = second;
  return SwapText(text, a, b);
}

}  // namespace

std::int32_t CountLines(const std::u16string& text) {
  if (text.empty()) return 0;
  const auto breaks = std::count(text.begin(), text.end(), u'\r');
  return static_cast<std::int32_t>(breaks) + 1;
}

std::u16string GetLine(const std::u16string& text, std::int32_t n) {
  const std::int32_t lines = CountLines(text);
  if (n > lines || n < 1) return {};
  if (n == 1 && lines == 1) return text;
  // From the (n - 1)-th carriage return (none for line 1) to the n-th one
  // or the end; the breaks in it are stripped below.
  std::size_t begin = 0;
  for (std::int32_t k = 1; k < n; ++k) begin = text.find(u'\r', begin) + 1;
  const std::size_t cr = text.find(u'\r', begin);
  std::u16string piece =
      text.substr(begin, cr == std::u16string::npos ? std::u16string::npos : cr - begin);
  StripBreaks(piece);
  return piece;
}

std::u16string GetCharAt(const std::u16string& text, std::int32_t i) {
  if (i < 1 || static_cast<std::size_t>(i) > text.size()) return {};
  return text.substr(static_cast<std::size_t>(i) - 1, 1);
}

std::u16string ReverseText(const std::u16string& text) {
  std::u16string reversed;
  reversed.reserve(text.size());
  for (std::size_t end = text.size(); end > 0;) {
    const std::size_t start = end >= 2 && PairAt(text, end - 2) ? end - 2 : end - 1;
    reversed.append(text, start, end - start);
    end = start;
  }
  return reversed;
}

std::u16string DoubleLetters(const std::u16string& text) {
  std::u16string doubled;
  doubled.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CharacterLength(text, i);
    doubled.append(text, i, length);
    doubled.append(text, i, length);
    i += length;
  }
  return doubled;
}

std::u16string DoubleLettersByLine(const std::u16string& text) {
  if (text.empty()) return {};
  return DropLast(MapLines(text + kCrLf, DoubleLetters), 4);
}

std::u16string IndentLines(std::u16string& text, const LineStep& beforeEachLine) {
  const std::size_t inputLength = text.size();
  text += kCrLf;
  // Taken before the step runs: a handler may set the caller's text.
  const std::size_t lines = static_cast<std::size_t>(CountLines(text));
  const std::u16string out = MapLines(
      text, [](const std::u16string& line) { return u' ' + line; }, beforeEachLine);
  // Counted on the input: exact when every break of the input is CR LF.
  // A cut that would split a surrogate pair leaves the whole pair out.
  std::size_t keep = std::min(inputLength + lines - 1, out.size());
  if (keep > 0 && PairAt(out, keep - 1)) --keep;
  text = out.substr(0, keep);
  return text;
}

std::u16string UnindentLines(std::u16string& text) {
  text += kCrLf;
  text = DropLast(MapLines(text,
                           [](const std::u16string& line) {
                             return line.empty() ? line : line.substr(CharacterLength(line, 0));
                           }),
                  4);
  return text;
}

std::u16string MirrorText(const std::u16string& text) {
  if (text.empty()) return {};
  std::u16string out = MapLines(text + kCrLf, ReverseText);
  Swap(out, u"/", u"\\");
  Swap(out, u"[", u"]");
  Swap(out, u"{", u"}");
  Swap(out, u"(", u")");
  Swap(out, u"«", u"»");
  Swap(out, u"‹", u"›");
  Swap(out, u"<", u">");
  return DropLast(out, 4);
}

std::u16string FlipText(std::u16string& text, const LineStep& beforeEachLine) {
  if (text.empty()) return {};
  // The caller's text stays the input until the lines are taken.
  text = DropLast(MapLines(text + kCrLf, Unchanged, beforeEachLine, Order::Backward), 4);
  Swap(text, u"/", u"\\");
  Swap(text, u"¯", u"_");
  Swap(text, u",", u"'");
  ReplaceText(text, u",,", u",");
  ReplaceText(text, u"`", u",");
  Swap(text, u"´", u".");
  ReplaceText(text, u"‘", u".");
  ReplaceText(text, u"’", u",");
  Swap(text, u"ˆ", u"¸");
  Swap(text, u"„", u"\"");
  return text;
}

std::u16string SwapText(std::u16string& text, std::u16string& first, std::u16string& second) {
  if (first.size() < second.size()) std::swap(first, second);
  // Copies: the caller may pass one variable for more than one argument.
  const std::u16string a = first;
  const std::u16string b = second;
  if (b.empty()) return text;

  // At each place, first is tried before second, which makes the earliest
  // occurrence win and first win a tie.
  std::u16string result;
  bool exchanged = false;
  if (a.size() == b.size()) {
    // The search goes on at the character after each exchange, so it also
    // sees the inserted text.
    const std::size_t length = a.size();
    result = text;
    for (std::size_t pos = 0; pos + length <= result.size(); ++pos) {
      if (result.compare(pos, length, a) == 0) {
        result.replace(pos, length, b);
        exchanged = true;
      } else if (result.compare(pos, length, b) == 0) {
        result.replace(pos, length, a);
        exchanged = true;
      }
    }
  } else {
    // Going on behind the inserted text: going back into it could exchange
    // a replacement back again, or never end.
    std::size_t pos = 0;
    while (pos < text.size()) {
      if (text.compare(pos, a.size(), a) == 0) {
        result += b;
        pos += a.size();
        exchanged = true;
      } else if (text.compare(pos, b.size(), b) == 0) {
        result += a;
        pos += b.size();
        exchanged = true;
      } else {
        result += text[pos++];
      }
    }
  }
  if (exchanged) text = std::move(result);
  return text;
}

}  // namespace tolvenar
