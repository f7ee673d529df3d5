// Fuzzes the substitution engine, SwapText and the line transforms: no
// crash, no hang, no read out of bounds, and each result agrees with a
// plain step-by-step rendering of the operation's algorithm.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/forms_stub.h"
#include "text/replaced_text.h"
#include "text/text.h"

namespace {

using tolvenar::CountLines;
using tolvenar::GetLine;
using tolvenar::LowerCase;

const std::u16string kCrLf = u"\r\n";

// abort rather than assert, so the checks hold in builds with NDEBUG too, and libFuzzer records
// the input as a crash.
void Check(bool holds) {
  if (!holds) std::abort();
}

// Bytes below 0x80 stand for themselves (line breaks, slashes, letters of
// both cases); the others for characters the styles, the transforms and
// lower case treat specially.
const char16_t kSpecial[] = {
    u'\u00AF', u'\u00A6', u'\u00B4',        u'\u00B8',        u'\u02C6', u'\u201E', u'\u2018',
    u'\u2019', u'\u00AB', u'\u00BB',        u'\u2039',        u'\u203A', u'\u00C0', u'\u00E0',
    u'\u0130', u'\u0131', u'\u03A3',        u'\u03C3',        u'\u03C2', u'\u0414', u'\u0434',
    u'\u212A', u'\u1E9E', u'\u00DF',        u'\u0178',        u'\u00FF', u'\u01C5', u'\uFF21',
    u'\uFFFF', u'\u00A8', char16_t{0xD800}, char16_t{0xDFFF}, u'\0',     u'\u00B7',
};

// Each byte gives exactly one UTF-16 unit, so the text is at most maxLength long. Byte 0x41 is
// "A"; 0x80 picks the table's first entry, and 0xA2 wraps round to it again, as the table has 34.
std::u16string TakeText(FuzzedDataProvider& data, std::size_t maxLength) {
  const std::string bytes = data.ConsumeRandomLengthString(maxLength);
  std::u16string text;
  for (unsigned char b : bytes) {
    text += b < 0x80 ? char16_t{b} : kSpecial[(b - 0x80) % std::size(kSpecial)];
  }
  return text;
}

// ReplaceText step by step: search the rewritten text in lower case from
// just behind each inserted with.
std::u16string ReplaceSteps(std::u16string text, const std::u16string& find,
                            const std::u16string& with) {
  if (find.empty()) return text;
  const std::u16string lowerFind = LowerCase(find);
  std::u16string lower = LowerCase(text);
  std::size_t pos = lower.find(lowerFind);
  while (pos != std::u16string::npos) {
    text = text.substr(0, pos) + with + text.substr(pos + find.size());
    lower = lower.substr(0, pos) + LowerCase(with) + lower.substr(pos + find.size());
    const std::size_t start = pos + with.size();
    pos = start > lower.size() ? std::u16string::npos : lower.find(lowerFind, start);
  }
  return text;
}

// SwapText step by step: find both from Next, take the earlier (first on a
// tie). Next is the character after Start for equal lengths and the end of
// the inserted text otherwise.
std::u16string SwapSteps(std::u16string text, std::u16string first, std::u16string second) {
  if (first.size() < second.size()) std::swap(first, second);
  if (second.empty()) return text;
  std::size_t next = 0;
  for (;;) {
    const std::size_t p = text.find(first, next);
    const std::size_t q = text.find(second, next);
    if (p == std::u16string::npos && q == std::u16string::npos) return text;
    const bool takeFirst = p <= q;
    const std::size_t start = takeFirst ? p : q;
    const std::u16string& cur = takeFirst ? first : second;
    const std::u16string& other = takeFirst ? second : first;
    text = text.substr(0, start) + other + text.substr(start + cur.size());
    next = first.size() == second.size() ? start + 1 : start + other.size();
    if (next > text.size()) return text;
  }
}

// GetLine as its steps read.
std::u16string LineSteps(const std::u16string& text, std::int32_t n) {
  const std::int32_t lines = CountLines(text);
  if (n > lines || n < 1) return {};
  // A text of one line comes back as it is, so a lone LF in it survives here, unlike in the lines
  // taken below.
  if (n == 1 && lines == 1) return text;
  std::u16string piece;
  if (n == 1) {
    piece = text.substr(0, text.find(u'\r'));
  } else {
    std::size_t crs = 0;
    std::size_t from = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (text[k] == u'\r' && ++crs == static_cast<std::size_t>(n) - 1) {
        from = k;
        break;
      }
    }
    const std::size_t to = text.find(u'\r', from + 1);
    piece = text.substr(from, to == std::u16string::npos ? to : to - from + 1);
  }
  std::u16string stripped;
  for (char16_t c : piece) {
    if (c != u'\r' && c != u'\n') stripped += c;
  }
  return stripped;
}

bool PairAt(const std::u16string& text, std::size_t i) {
  return i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
         text[i + 1] <= 0xDFFF;
}

// The text's characters: a surrogate pair is one, any other unit one.
std::vector<std::u16string> Characters(const std::u16string& text) {
  std::vector<std::u16string> characters;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = PairAt(text, i) ? 2 : 1;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

// Whether every surrogate of the text is half of a pair.
bool WellFormed(const std::u16string& text) {
  for (const std::u16string& c : Characters(text)) {
    if (c.size() == 1 && c[0] >= 0xD800 && c[0] <= 0xDFFF) return false;
  }
  return true;
}

// The callers add CR LF after each line and work on a text with one extra empty line, so the
// output ends in two CR LF too many. The check keeps the subtraction from wrapping below zero.
std::u16string DropFour(const std::u16string& out) {
  Check(out.size() >= 4);
  return out.substr(0, out.size() - 4);
}

// The event hook takes no arguments, so what it compares is passed here: the caller's variable and
// the value it must hold whenever the operation processes events.
const std::u16string* probedText = nullptr;
std::u16string probedExpect;
void ProbeCallersText() { Check(*probedText == probedExpect); }

// ReplaceText both returns the result and stores it in its argument; ReplacedText must give the
// same from a constant text.
void FuzzReplace(const std::u16string& text, const std::u16string& find,
                 const std::u16string& with) {
  std::u16string variable = text;
  const std::u16string result = tolvenar::ReplaceText(variable, find, with);
  Check(result == ReplaceSteps(text, find, with));
  Check(variable == result);
  const std::u16string constant = text;
  Check(tolvenar::ReplacedText(constant, find, with) == result);
}

void FuzzSwap(const std::u16string& text, const std::u16string& first,
              const std::u16string& second) {
  std::u16string variable = text;
  std::u16string a = first;
  std::u16string b = second;
  const std::u16string result = tolvenar::SwapText(variable, a, b);
  Check(result == SwapSteps(text, first, second));
  Check(variable == result);
  // SwapText also leaves the caller's two strings exchanged when the first is the shorter one, so
  // this is part of the result.
  const bool exchanged = first.size() < second.size();
  Check(a == (exchanged ? second : first));
  Check(b == (exchanged ? first : second));
}

void FuzzLines(const std::u16string& text, std::int32_t n, std::int32_t i) {
  const std::int32_t count = CountLines(text);
  std::int32_t crs = 0;
  for (char16_t c : text) crs += c == u'\r';
  Check(count == (text.empty() ? 0 : crs + 1));

  Check(GetLine(text, n) == LineSteps(text, n));
  for (std::int32_t k = -1; k <= count + 1; ++k) {
    Check(GetLine(text, k) == LineSteps(text, k));
  }
  // Characters move and double whole; a well-formed text stays one.
  const std::vector<std::u16string> characters = Characters(text);
  std::u16string reversed, doubled;
  for (auto c = characters.rbegin(); c != characters.rend(); ++c) reversed += *c;
  for (const std::u16string& c : characters) doubled += c + c;
  Check(tolvenar::ReverseText(text) == reversed);
  Check(tolvenar::DoubleLetters(text) == doubled);
  const bool wellFormed = WellFormed(text);

  const std::u16string at = tolvenar::GetCharAt(text, i);
  Check(i >= 1 && static_cast<std::size_t>(i) <= text.size()
            ? at == text.substr(static_cast<std::size_t>(i) - 1, 1)
            : at.empty());

  // The shared pattern: Work is the text and CR LF, its lines taken with
  // GetLine.
  const std::u16string work = text + kCrLf;
  const std::int32_t lines = CountLines(work);

  std::u16string out;
  for (std::int32_t k = 1; k <= lines; ++k) {
    out += tolvenar::DoubleLetters(GetLine(work, k)) + kCrLf;
  }
  Check(tolvenar::DoubleLettersByLine(text) == (text.empty() ? u"" : DropFour(out)));
  Check(!wellFormed || WellFormed(tolvenar::DoubleLettersByLine(text)));

  out.clear();
  for (std::int32_t k = 1; k <= lines; ++k) {
    out += u" " + GetLine(work, k) + kCrLf;
  }
  std::size_t keep = std::min(text.size() + static_cast<std::size_t>(lines) - 1, out.size());
  if (keep > 0 && PairAt(out, keep - 1)) --keep;
  std::u16string variable = text;
  std::uint64_t calls = fuzz::doEventsCalls;
  probedText = &variable;
  probedExpect = work;
  fuzz::onDoEvents = ProbeCallersText;
  std::u16string result = tolvenar::IndentLines(variable);
  fuzz::onDoEvents = nullptr;
  Check(result == out.substr(0, keep));
  Check(variable == result);
  Check(!wellFormed || WellFormed(result));
  Check(fuzz::doEventsCalls - calls == static_cast<std::uint64_t>(lines));

  out.clear();
  for (std::int32_t k = 1; k <= lines; ++k) {
    const std::u16string line = GetLine(work, k);
    out += (line.empty() ? line : line.substr(PairAt(line, 0) ? 2 : 1)) + kCrLf;
  }
  variable = text;
  result = tolvenar::UnindentLines(variable);
  Check(result == DropFour(out));
  Check(variable == result);
  Check(!wellFormed || WellFormed(result));

  out.clear();
  for (std::int32_t k = 1; k <= lines; ++k) {
    out += tolvenar::ReverseText(GetLine(work, k)) + kCrLf;
  }
  const std::pair<const char16_t*, const char16_t*> mirrorPairs[] = {
      {u"/", u"\\"},          {u"[", u"]"},           {u"{", u"}"}, {u"(", u")"},
      {u"\u00AB", u"\u00BB"}, {u"\u2039", u"\u203A"}, {u"<", u">"}};
  for (const auto& [x, y] : mirrorPairs) out = SwapSteps(out, x, y);
  Check(tolvenar::MirrorText(text) == (text.empty() ? u"" : DropFour(out)));
  Check(!wellFormed || WellFormed(tolvenar::MirrorText(text)));

  out.clear();
  for (std::int32_t k = lines - 1; k >= 0; --k) out += GetLine(work, k) + kCrLf;
  std::u16string flipped = text.empty() ? u"" : DropFour(out);
  if (!text.empty()) {
    flipped = SwapSteps(flipped, u"/", u"\\");
    flipped = SwapSteps(flipped, u"\u00AF", u"_");
    flipped = SwapSteps(flipped, u",", u"'");
    flipped = ReplaceSteps(flipped, u",,", u",");
    flipped = ReplaceSteps(flipped, u"`", u",");
    flipped = SwapSteps(flipped, u"\u00B4", u".");
    flipped = ReplaceSteps(flipped, u"\u2018", u".");
    flipped = ReplaceSteps(flipped, u"\u2019", u",");
    flipped = SwapSteps(flipped, u"\u02C6", u"\u00B8");
    flipped = SwapSteps(flipped, u"\u201E", u"\"");
  }
  variable = text;
  calls = fuzz::doEventsCalls;
  probedExpect = text;
  fuzz::onDoEvents = ProbeCallersText;
  result = tolvenar::FlipText(variable);
  fuzz::onDoEvents = nullptr;
  Check(result == flipped);
  Check(variable == result);
  Check(!wellFormed || WellFormed(result));
  Check(fuzz::doEventsCalls - calls == (text.empty() ? 0 : static_cast<std::uint64_t>(lines)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::int32_t n = data.ConsumeIntegral<std::int32_t>();
  const std::int32_t i = data.ConsumeIntegral<std::int32_t>();
  const std::u16string find = TakeText(data, 8);
  const std::u16string with = TakeText(data, 8);
  const std::u16string second = TakeText(data, 8);
  const std::u16string text = TakeText(data, 4096);

  FuzzReplace(text, find, with);
  // find and with double as the pair to swap: equal and unequal lengths.
  FuzzSwap(text, find, with);
  FuzzSwap(text, find, second);
  FuzzLines(text, n, i);
  return 0;
}
