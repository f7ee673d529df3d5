#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "text/lower_case.h"

// The case tables here are laid out by hand, a row a case.
// clang-format off

namespace tolvenar {
namespace {

// Capitals and what they become; characters that stay map to themselves.
const std::vector<std::pair<char16_t, char16_t>> kLowerCases = {
    {u'A', u'a'}, {u'Z', u'z'}, {u'@', u'@'}, {u'[', u'['}, {u'a', u'a'},
    {u'1', u'1'}, {u'\r', u'\r'}, {u'\0', u'\0'},
    // Latin-1: the letters, not the signs between them.
    {u'\u00C0', u'\u00E0'}, {u'\u00D6', u'\u00F6'}, {u'\u00D7', u'\u00D7'},
    {u'\u00D8', u'\u00F8'}, {u'\u00DE', u'\u00FE'}, {u'\u00DF', u'\u00DF'},
    {u'\u00B5', u'\u00B5'}, {u'\u00AF', u'\u00AF'}, {u'\u00A6', u'\u00A6'},
    // The capitals of Windows-1252 beyond Latin-1.
    {u'\u0160', u'\u0161'}, {u'\u0152', u'\u0153'}, {u'\u017D', u'\u017E'},
    {u'\u0178', u'\u00FF'},
    // Latin Extended-A and -B: pairs, and the odd ones out.
    {u'\u0100', u'\u0101'}, {u'\u0101', u'\u0101'}, {u'\u0139', u'\u013A'},
    {u'\u0130', u'i'}, {u'\u0131', u'\u0131'}, {u'\u01C4', u'\u01C6'},
    {u'\u01C5', u'\u01C6'}, {u'\u0181', u'\u0253'}, {u'\u023A', u'\u2C65'},
    // Greek: final sigma stays, accented capitals map.
    {u'\u0391', u'\u03B1'}, {u'\u03A3', u'\u03C3'}, {u'\u03C2', u'\u03C2'},
    {u'\u0386', u'\u03AC'}, {u'\u038F', u'\u03CE'}, {u'\u03A2', u'\u03A2'},
    // Cyrillic.
    {u'\u0410', u'\u0430'}, {u'\u042F', u'\u044F'}, {u'\u0401', u'\u0451'},
    {u'\u0462', u'\u0463'}, {u'\u04C0', u'\u04CF'},
    // Further scripts and letter-like signs.
    {u'\u0531', u'\u0561'}, {u'\u1E9E', u'\u00DF'}, {u'\u212A', u'k'},
    {u'\u2126', u'\u03C9'}, {u'\u212B', u'\u00E5'}, {u'\u2160', u'\u2170'},
    {u'\u24B6', u'\u24D0'}, {u'\uFF21', u'\uFF41'}, {u'\uFF41', u'\uFF41'},
    // Surrogates stay as they are.
    {char16_t{0xD801}, char16_t{0xD801}},
    {char16_t{0xDC00}, char16_t{0xDC00}},
};

TEST(LowerCase, Characters) {
  for (const auto& [capital, small] : kLowerCases) {
    EXPECT_EQ(LowerCase(capital), small) << std::hex << int(capital);
  }
}

TEST(LowerCase, OnlyTheAsciiCapitalsChangeInAscii) {
  for (char16_t c = 0; c < 128; ++c) {
    const bool capital = c >= u'A' && c <= u'Z';
    EXPECT_EQ(LowerCase(c), capital ? c + 32 : c) << int(c);
  }
}

TEST(LowerCase, IsStableOnEveryCodeUnit) {
  // A lower-case letter has no lower case of its own: a mapping that lands
  // on another capital is a wrong entry.
  for (std::uint32_t c = 0; c <= 0xFFFF; ++c) {
    const char16_t lower = LowerCase(static_cast<char16_t>(c));
    EXPECT_EQ(LowerCase(lower), lower) << std::hex << c;
  }
}

TEST(LowerCase, TextKeepsItsLengthAndPositions) {
  // U+10400, a capital beyond the plane, stays as its two surrogates.
  const std::u16string text = u"A\u0130\u00DF\U00010400\u03A3Z";
  const std::u16string lower = LowerCase(text);
  EXPECT_EQ(lower, u"ai\u00DF\U00010400\u03C3z");
}

}  // namespace
}  // namespace tolvenar
