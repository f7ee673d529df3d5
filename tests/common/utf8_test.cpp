#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/utf8.h"

namespace {

using utf8::Malformed;

std::u16string Replacements(std::size_t n) { return std::u16string(n, u'\uFFFD'); }

TEST(Utf8Decode, WellFormedTextIsTheSameUnderEitherPolicy) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  // The byte string with a NUL inside needs its explicit length, or it would end at the NUL. ED 9F
  // BF is U+D7FF, the last unit before the surrogates, and EE 80 80 is U+E000, the first after
  // them.
  const std::vector<Case> cases = {
      {"", u""},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"h\xC3\xA9 \xF0\x9F\x98\x80", u"h\u00E9 \U0001F600"},
      // The edges of each length, and on either side of the surrogates.
      {"\x7F", u"\u007F"},
      {"\xC2\x80", u"\u0080"},
      {"\xDF\xBF", u"\u07FF"},
      {"\xE0\xA0\x80", u"\u0800"},
      {"\xED\x9F\xBF", u"\uD7FF"},
      {"\xEE\x80\x80", u"\uE000"},
      {"\xEF\xBF\xBF", u"\uFFFF"},
      {"\xF0\x90\x80\x80", u"\U00010000"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
  };
  for (const Case& c : cases) {
    for (const Malformed policy : {Malformed::Refuse, Malformed::Replace}) {
      // Comparing optionals keeps an empty text apart from a refusal: no bytes must give an empty
      // string, not nullopt.
      EXPECT_EQ(utf8::ToUtf16(c.bytes, policy), std::optional<std::u16string>(c.text))
          << testing::PrintToString(c.bytes);
    }
  }
}

// Refused whole under Refuse; under Replace every byte that begins no
// well-formed sequence is one U+FFFD, and decoding goes on at the next byte.
TEST(Utf8Decode, MalformedInputIsRefusedOrReplaced) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string replaced;
  };
  const std::u16string r1 = Replacements(1), r2 = Replacements(2), r3 = Replacements(3),
                       r4 = Replacements(4);
  const std::vector<Case> cases = {
      {"two-byte cut short", "\xC3", r1},
      {"three-byte cut short", "ab\xE2\x82", u"ab" + r2},
      {"four-byte cut short", "\xF0\x9F\x98", r3},
      {"interrupted by ASCII",
       "\xE2\x82"
       "A",
       r2 + u"A"},
      {"interrupted by a lead byte", "\xE2\xC3\xA9", r1 + u"\u00E9"},
      {"overlong slash (2)", "\xC0\xAF", r2},
      {"overlong NUL (2)", "\xC0\x80", r2},
      {"overlong 'A' (2)", "x\xC1\x81", u"x" + r2},
      {"overlong (3)", "\xE0\x80\xAF", r3},
      {"overlong U+07FF (3)", "\xE0\x9F\xBF", r3},
      {"overlong (4)", "\xF0\x80\x80\xAF", r4},
      {"overlong U+FFFF (4)", "\xF0\x8F\xBF\xBF", r4},
      {"high surrogate", "\xED\xA0\x80", r3},
      {"low surrogate", "\xED\xBF\xBF", r3},
      {"surrogate pair as CESU-8", "\xED\xA0\xBD\xED\xB8\x80", Replacements(6)},
      {"above U+10FFFF", "\xF4\x90\x80\x80", r4},
      {"lead F5", "\xF5\x80\x80\x80", r4},
      {"five-byte form", "\xF8\x88\x80\x80\x80", Replacements(5)},
      {"FE and FF", "\xFE\xFF", r2},
      {"stray continuation", "\x80", r1},
      {"stray continuations inside",
       "a\xBF\x80"
       "b",
       u"a" + r2 + u"b"},
      {"Latin-1 text", "caf\xE9", u"caf" + r1},
      {"Latin-1 before ASCII", "\xE9t\xE9", r1 + u"t" + r1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8::ToUtf16(c.bytes, Malformed::Refuse), std::nullopt) << c.what;
    EXPECT_EQ(utf8::ToUtf16(c.bytes, Malformed::Replace), std::optional<std::u16string>(c.replaced))
        << c.what;
  }
}

TEST(Utf8Decode, RoundTripsWhatTheEncoderWrites) {
  const std::u16string text = u"a\u00E9\u20AC\U0001F600\uFFFF\U0010FFFF";
  // Appending the NUL as a character puts it inside the text, so encoder and decoder must both go
  // by length and not stop there.
  const std::u16string withNul = text + u'\0' + u"z";
  for (const std::u16string& t : {text, withNul}) {
    // Refuse makes any malformed output of the encoder show up as nullopt. The sample text covers
    // encodings of one to four bytes.
    EXPECT_EQ(utf8::ToUtf16(utf8::FromUtf16(t), Malformed::Refuse),
              std::optional<std::u16string>(t));
  }
}

}  // namespace
