/*
 * Checks the decoration styles, functions that rewrite a text in place and also return it, in two
 * independent ways. One table restates each style as an ordered list of find and replace pairs;
 * Apply runs such a list through ReplaceText, ExerciseAll builds an input from it, and the style
 * must give the same text. A second table holds finished results written out by hand, which do not
 * pass through ReplaceText on the expected side. The remaining tests cover text a style has
 * nothing to do with and the way back from brackets to slashes.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "text/text.h"

namespace tolvenar {
namespace {

using StyleFunction = std::u16string (*)(std::u16string&);
using SubstitutionList = std::vector<std::pair<std::u16string, std::u16string>>;

// The list must follow the order in which the style substitutes, because an earlier pair can
// consume or produce what a later one looks for. The name serves only to identify the style in a
// failure.
struct StyleCase {
  const char* name;
  StyleFunction style;
  SubstitutionList list;  // find, with; in order
};

// The lists as the styles are defined, written with escapes so that they do
// not share a single character literal with the library:
// 00A6 broken bar, 00A8 diaeresis, 00AA and 00BA ordinal indicators, 00A1
// inverted exclamation mark, 00AF macron, 00B0 degree, 00B4 acute accent,
// 00B7 middle dot, 00B8 cedilla, 00EE i circumflex, 02DC small tilde, 2018
// 201A 201C 201D 201E quotation marks.
const std::vector<StyleCase> kStyles = {
    {"RemoveSpaces", RemoveSpaces, {{u" ", u""}}},
    {"BarsToBrokenBars", BarsToBrokenBars, {{u"|", u"\u00A6"}}},
    {"MacronStyleStars", MacronStyleStars,
     {{u"\u00AF\u00AF\u00AF", u"`**\u00AF"}}},
    {"MacronStyleQuotes", MacronStyleQuotes,
     {{u"\u00AF\u00AF\u00AF", u"`'\u00AF`\u201C"}}},
    {"UnderscoreStyleHook", UnderscoreStyleHook, {{u"___", u"_')\\."}}},
    {"MacronStyleDegrees", MacronStyleDegrees,
     {{u"\u00AF\u00AF\u00AF", u"\u00BA\u00B0\u00B0\u00B0'"}}},
    {"MacronStyleWave", MacronStyleWave,
     {{u"\u00AF\u00AF\u00AF\u00AF", u"\u00AF`v\u00B4\u00AF"}}},
    {"UnderscoreStyleCedillas", UnderscoreStyleCedillas,
     {{u"___", u"\u00B8\u00A1\u00B8\u00A1\u00B8\u00A1"}}},
    {"MacronStyleDegreeTicks", MacronStyleDegreeTicks,
     {{u"\u00AF\u00AF\u00AF", u"\u00B0'\u00B0'\u00B0'"}}},
    {"UnderscoreStyleLowQuotes", UnderscoreStyleLowQuotes,
     {{u"___", u"-\u201A\u201E\u201A\u00B8\u201A"}}},
    {"UnderscoreStyleCircumflex", UnderscoreStyleCircumflex,
     {{u"___", u"\u00EE,\u00EE,\u00EE,"}}},
    {"UnderscoreStyleCedillaQuotes", UnderscoreStyleCedillaQuotes,
     {{u"___", u"\u00B8\u201A\u00B8\u201A\u00B8\u201A"}}},
    {"MacronStyleOrdinals", MacronStyleOrdinals,
     {{u"\u00AF\u00AF\u00AF", u"\u00AA\u2018\u00AA\u2018\u00AA\u2018"}}},
    {"MacronStyleQuoteMarks", MacronStyleQuoteMarks,
     {{u"\u00AF\u00AF\u00AF", u"\u201D\u2018\u201D\u2018\u201D\u2018"}}},
    {"MacronStyleVee", MacronStyleVee,
     {{u"\u00AF\u00AF\u00AF\u00AF\u00AF", u"\u00AF\\,/\u00AF'v'"}}},
    {"MacronStyleArms", MacronStyleArms,
     {{u"\u00AF\u00AF\u00AF\u00AF\u00AF\u00AF",
       u"\u00AF\\(\u00AF)/\"\u00AF"}}},
    {"SlashesToBrackets", SlashesToBrackets, {{u"\\", u"]"}, {u"/", u"["}}},
    {"SlashesToParentheses", SlashesToParentheses,
     {{u"\\", u")"}, {u"/", u"("}}},
    {"SlashesToBraces", SlashesToBraces, {{u"\\", u"}"}, {u"/", u"{"}}},
    {"BracketsToSlashes", BracketsToSlashes,
     {{u"}", u"\\"},
      {u"{", u"/"},
      {u"]", u"\\"},
      {u"[", u"/"},
      {u")", u"\\"},
      {u"(", u"/"}}},
    {"BarEdgesSemicolon", BarEdgesSemicolon,
     {{u" |", u";|"}, {u"| ", u"|;"}}},
    {"BarEdgesDashes", BarEdgesDashes, {{u"   |", u"-=|"}, {u"|   ", u"|=-"}}},
    {"BarEdgesWaves", BarEdgesWaves,
     {{u"      |", u"--^v^|"}, {u"|      ", u"|^v^--"}}},
    {"BarMacronTicks", BarMacronTicks,
     {{u"|\u00AF\u00AF", u"|'\u02DC\u00AF"},
      {u"\u00A6\u00AF\u00AF", u"\u00A6'\u02DC\u00AF"}}},
    {"ArtToPlain", ArtToPlain,
     {{u"\u00A6", u"|"}, {u",\u00B4", u"/ "}, {u"`,", u" \\"}, {u":", u";"}}},
    {"SlashesToCommas", SlashesToCommas,
     {{u"/ ", u",\u00B4"},
      {u"\\ ", u"`,"},
      {u" /", u",\u00B4"},
      {u" \\", u"`,"}}},
    {"ArtToDots", ArtToDots,
     {{u"\u00AF", u"\u00A8\u00A8"},
      {u"/", u".\u00B7"},
      {u"\\", u"\u00B7."},
      {u"|", u":"},
      {u"_", u".."},
      {u"\u00A6", u":"}}},
    {"PlainToArt", PlainToArt,
     {{u"|", u"\u00A6"},
      {u"/ ", u",\u00B4"},
      {u"\\ ", u"`,"},
      {u" /", u",\u00B4"},
      {u" \\", u"`,"},
      {u";", u":"}}},
    {"ShadeArt", ShadeArt,
     {{u"|", u"\u00A6"},
      {u"   \u00A6", u".:;\u00A6"},
      {u"  \u00A6", u":;\u00A6"},
      {u" \u00A6", u";\u00A6"},
      {u"   /", u".:;/"},
      {u"  /", u":;/"},
      {u" /", u";/"},
      {u"   \\", u".:;\\"},
      {u"  \\", u":;\\"},
      {u" \\", u";\\"},
      {u"   '", u".:;'"},
      {u"  '", u":;'"},
      {u" '", u";'"}}},
};

// ReplaceText writes to its first argument, so each substitution works on the output of the one
// before it. With PlainToArt's list, a slash, a space and a backslash lose the space to the pair
// for slash and space, and the later pair for space and backslash finds nothing. The text is taken
// by value, which keeps the caller's input unchanged for further runs. No index reaches the
// default skip, so by default the whole list runs.
std::u16string Apply(std::u16string text, const SubstitutionList& list,
                     std::size_t skip = SIZE_MAX) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i != skip) ReplaceText(text, list[i].first, list[i].second);
  }
  return text;
}

// Every find text of the list, each between letters, then all of them run
// together so that one substitution can act on what another produced.
std::u16string ExerciseAll(const SubstitutionList& list) {
  // For SlashesToBrackets this gives abcQ\zQ/z\/ as the input. The letters around each find text
  // keep it from joining its neighbours in the first half, while the second half lets them touch.
  std::u16string text = u"abc";
  for (const auto& [find, with] : list) text += u"Q" + find + u"z";
  for (const auto& [find, with] : list) text += find;
  return text;
}

TEST(DecorationStyles, EachRunsItsListInOrder) {
  // Adding or removing a table entry means changing this number too; an assertion rather than an
  // expectation, it ends the test before the loop.
  ASSERT_EQ(kStyles.size(), 29u) << "a list for every style";
  for (const StyleCase& c : kStyles) {
    SCOPED_TRACE(c.name);
    const std::u16string input = ExerciseAll(c.list);
    const std::u16string expected = Apply(input, c.list);
    // The style overwrites its argument, so it gets a copy: input is needed again below for the
    // runs that leave a substitution out.
    std::u16string text = input;
    EXPECT_EQ(c.style(text), expected);
    EXPECT_EQ(text, expected);
    // The input really exercises every substitution: leaving any one out
    // gives another text.
    for (std::size_t i = 0; i < c.list.size(); ++i) {
      // Without this check a wrong or missing pair could go unnoticed because the input never
      // triggers it. In ShadeArt, leaving out the pair for three spaces before a broken bar lets
      // the two-space pair match instead, and a space remains where the full list puts a dot.
      EXPECT_NE(Apply(input, c.list, i), expected) << "substitution " << i;
    }
  }
}

// The find texts consist of signs and spaces, so a word of plain letters must come back unchanged
// from each style, in the result and in the variable. The empty text covers the case with nothing
// to scan.
TEST(DecorationStyles, LeaveTextWithoutTheirFindTextsAlone) {
  for (const StyleCase& c : kStyles) {
    SCOPED_TRACE(c.name);
    std::u16string text = u"abc";
    EXPECT_EQ(c.style(text), u"abc");
    EXPECT_EQ(text, u"abc");
    text = u"";
    EXPECT_EQ(c.style(text), u"");
  }
}

// Here expected is a literal outcome rather than one computed from a list, so a mistake shared by
// a list and its style still shows.
struct WorkedResult {
  const char* name;
  StyleFunction style;
  std::u16string input;
  std::u16string expected;
};

// Six is a multiple of three but not of four or five: the three-macron styles match twice, the
// wave leaves two macrons over, the vee one, and the arms use all six. It has to stand before the
// table below, which copies it during initialization.
const std::u16string kSixMacrons(6, u'\u00AF');

// Several rows fix how matches are chosen. Six macrons under MacronStyleStars give two full
// replacements, so the macron ending the first one does not join those that follow. Four spaces
// before a bar under ShadeArt keep the first space and shade the three next to the bar. In the row
// with x between two bars, the spaces after the first bar stay, since ShadeArt looks only at
// spaces in front of a sign.
const std::vector<WorkedResult> kWorkedResults = {
    {"RemoveSpaces", RemoveSpaces, u" a b ", u"ab"},
    {"MacronStyleStars", MacronStyleStars, kSixMacrons,
     u"`**\u00AF`**\u00AF"},
    {"MacronStyleStars", MacronStyleStars, kSixMacrons + u"\u00AF",
     u"`**\u00AF`**\u00AF\u00AF"},
    {"MacronStyleWave", MacronStyleWave, kSixMacrons,
     u"\u00AF`v\u00B4\u00AF\u00AF\u00AF"},
    {"MacronStyleVee", MacronStyleVee, kSixMacrons,
     u"\u00AF\\,/\u00AF'v'\u00AF"},
    {"MacronStyleArms", MacronStyleArms, kSixMacrons,
     u"\u00AF\\(\u00AF)/\"\u00AF"},
    {"ArtToDots", ArtToDots, kSixMacrons, std::u16string(12, u'\u00A8')},
    {"UnderscoreStyleHook", UnderscoreStyleHook, u"______",
     u"_')\\._')\\."},
    {"ArtToDots", ArtToDots, u"______", u"............"},
    {"BarEdgesSemicolon", BarEdgesSemicolon, u"|  x  |", u"|; x ;|"},
    {"ShadeArt", ShadeArt, u"|  x  |", u"\u00A6  x:;\u00A6"},
    {"ShadeArt", ShadeArt, u"    |", u" .:;\u00A6"},
    {"BarEdgesDashes", BarEdgesDashes, u"   |x|   ", u"-=|x|=-"},
    {"BarEdgesWaves", BarEdgesWaves, u"      |x|      ",
     u"--^v^|x|^v^--"},
    {"BracketsToSlashes", BracketsToSlashes, u"(x)[y]{z}",
     u"/x\\/y\\/z\\"},
    {"SlashesToBrackets", SlashesToBrackets, u"/ \\", u"[ ]"},
    {"ArtToDots", ArtToDots, u"/ \\", u".\u00B7 \u00B7."},
    {"PlainToArt", PlainToArt, u"/ \\", u",\u00B4\\"},
    {"SlashesToBrackets", SlashesToBrackets, u"/\\", u"[]"},
    {"BracketsToSlashes", BracketsToSlashes, u"[]", u"/\\"},
    {"ArtToPlain", ArtToPlain, u":a;", u";a;"},
    {"PlainToArt", PlainToArt, u":a;", u":a:"},
    {"PlainToArt", PlainToArt, u"a / b", u"a ,\u00B4b"},
    {"SlashesToCommas", SlashesToCommas, u"a / b", u"a ,\u00B4b"},
};

TEST(DecorationStyles, WorkedResults) {
  for (const WorkedResult& c : kWorkedResults) {
    // Some styles have more than one row, so the trace needs the input as well as the name to tell
    // them apart.
    SCOPED_TRACE(std::string(c.name) + " of " +
                 testing::PrintToString(c.input));
    std::u16string text = c.input;
    EXPECT_EQ(c.style(text), c.expected);
    EXPECT_EQ(text, c.expected);
  }
}

// The way back works because each slash style maps the two slashes to two different signs, all of
// which BracketsToSlashes looks for. The art itself must hold no bracket, parenthesis or brace, as
// that would come back as a slash.
TEST(DecorationStyles, BracketsToSlashesUndoesTheSlashStyles) {
  for (StyleFunction style :
       {SlashesToBrackets, SlashesToParentheses, SlashesToBraces}) {
    const std::u16string art = u"/\\ x /\\/ \\";
    std::u16string text = art;
    style(text);
    // A style that did nothing would pass the round trip, so the text must first have changed.
    EXPECT_NE(text, art);
    EXPECT_EQ(BracketsToSlashes(text), art);
  }
}

}  // namespace
}  // namespace tolvenar
