#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/replaced_text.h"
#include "text/text.h"

namespace tolvenar {
namespace {

using namespace std::string_literals;

struct ReplaceCase {
  std::u16string text;
  std::u16string find;
  std::u16string with;
  std::u16string expected;
  bool replaces;  // whether the caller's variable is written
};

const std::vector<ReplaceCase> kReplaceCases = {
    {u"abc", u"b", u"XY", u"aXYc", true},
    {u"abcabc", u"B", u"", u"acac", true},
    {u"aaa", u"a", u"aa", u"aaaaaa", true},
    {u"Hello", u"HELLO", u"bye", u"bye", true},
    {u"xABy", u"ab", u"-", u"x-y", true},
    // Case outside the matches stays.
    {u"AbXaB", u"x", u"y", u"AbyaB", true},
    // The ab that forms across a removed occurrence is not searched again.
    {u"aabb", u"ab", u"", u"ab", true},
    // Nor the one that forms across the end of an inserted with.
    {u"abb", u"ab", u"a", u"ab", true},
    // A with that holds find is not searched again.
    {u"ab", u"b", u"bb", u"abb", true},
    // Matches do not overlap.
    {u"aaaa", u"aa", u"b", u"bb", true},
    {u"aaa", u"aa", u"b", u"ba", true},
    // Letters beyond ASCII are matched without regard to case.
    {u"\u00C0 la \u0160koda", u"\u00E0 LA \u0161", u"x", u"xkoda", true},
    {u"\u0414\u043E\u041C", u"\u0434\u043E\u043C", u"dom", u"dom", true},
    {u"\u03A3\u03C3", u"\u03C3", u"s", u"ss", true},
    // Non-letters are compared as they are.
    {u"a\u00AFb", u"\u00AF", u"", u"ab", true},
    {u"\0a\0"s, u"\0"s, u"", u"a", true},
    // Nothing found: the caller's variable is left alone.
    {u"abc", u"x", u"y", u"abc", false},
    {u"", u"a", u"b", u"", false},
    {u"ab", u"abc", u"x", u"ab", false},
    // An empty find replaces nothing.
    {u"abc", u"", u"x", u"abc", false},
    {u"", u"", u"x", u"", false},
};

TEST(ReplaceText, Cases) {
  for (const ReplaceCase& c : kReplaceCases) {
    SCOPED_TRACE(testing::PrintToString(c.text) + " find " + testing::PrintToString(c.find));
    std::u16string text = c.text;
    // A buffer of its own, so that an untouched variable keeps it.
    text.reserve(256);
    const char16_t* buffer = text.data();
    const std::u16string result = ReplaceText(text, c.find, c.with);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(text, c.expected);
    if (!c.replaces) {
      EXPECT_EQ(text.data(), buffer) << "variable was written";
    }

    // ReplacedText gives the same result and leaves the text alone.
    const std::u16string constant = c.text;
    EXPECT_EQ(ReplacedText(constant, c.find, c.with), c.expected);
    EXPECT_EQ(constant, c.text);
  }
}

TEST(ReplaceText, ArgumentsMayBeTheCallersTextItself) {
  std::u16string text = u"abab";
  EXPECT_EQ(ReplaceText(text, text, u"x"), u"x");
  EXPECT_EQ(text, u"x");

  text = u"ab";
  EXPECT_EQ(ReplaceText(text, u"b", text), u"aab");
  EXPECT_EQ(text, u"aab");
}

TEST(ReplaceText, LongTextEndsInOnePass) {
  // Every character is found and its replacement holds it twice: one pass
  // over the text, not a loop over the inserted text.
  std::u16string text(100000, u'a');
  ReplaceText(text, u"A", u"aa");
  EXPECT_EQ(text, std::u16string(200000, u'a'));
}

}  // namespace
}  // namespace tolvenar
