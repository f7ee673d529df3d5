#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/text.h"

// The case tables here are laid out by hand, a row a case.
// clang-format off

namespace tolvenar {
namespace {

using StyleFunction = std::u16string (*)(std::u16string&);
using SubstitutionList = std::vector<std::pair<std::u16string, std::u16string>>;

struct StyleCase {
  const char* name;
  StyleFunction style;
  const char* list;  // "find" > "with", in order
};

// The lists as the styles are defined, one row a style, each substitution
// as "find" > "with" in the order the style runs them. Written with escapes
// so that they do not share a single character literal with the library:
// 00A6 broken bar, 00A8 diaeresis, 00AA and 00BA ordinal indicators, 00A1
// inverted exclamation mark, 00AF macron, 00B0 degree, 00B4 acute accent,
// 00B7 middle dot, 00B8 cedilla, 00EE i circumflex, 02DC small tilde, 2018
// 201A 201C 201D 201E quotation marks.
const StyleCase kStyles[] = {
    {"RemoveSpaces", RemoveSpaces, R"x(" " > "")x"},
    {"BarsToBrokenBars", BarsToBrokenBars, R"x("|" > "\u00A6")x"},
    {"MacronStyleStars", MacronStyleStars, R"x("\u00AF\u00AF\u00AF" > "`**\u00AF")x"},
    {"MacronStyleQuotes", MacronStyleQuotes, R"x("\u00AF\u00AF\u00AF" > "`'\u00AF`\u201C")x"},
    {"UnderscoreStyleHook", UnderscoreStyleHook, R"x("___" > "_')\\.")x"},
    {"MacronStyleDegrees", MacronStyleDegrees,
     R"x("\u00AF\u00AF\u00AF" > "\u00BA\u00B0\u00B0\u00B0'")x"},
    {"MacronStyleWave", MacronStyleWave,
     R"x("\u00AF\u00AF\u00AF\u00AF" > "\u00AF`v\u00B4\u00AF")x"},
    {"UnderscoreStyleCedillas", UnderscoreStyleCedillas,
     R"x("___" > "\u00B8\u00A1\u00B8\u00A1\u00B8\u00A1")x"},
    {"MacronStyleDegreeTicks", MacronStyleDegreeTicks,
     R"x("\u00AF\u00AF\u00AF" > "\u00B0'\u00B0'\u00B0'")x"},
    {"UnderscoreStyleLowQuotes", UnderscoreStyleLowQuotes,
     R"x("___" > "-\u201A\u201E\u201A\u00B8\u201A")x"},
    {"UnderscoreStyleCircumflex", UnderscoreStyleCircumflex,
     R"x("___" > "\u00EE,\u00EE,\u00EE,")x"},
    {"UnderscoreStyleCedillaQuotes", UnderscoreStyleCedillaQuotes,
     R"x("___" > "\u00B8\u201A\u00B8\u201A\u00B8\u201A")x"},
    {"MacronStyleOrdinals", MacronStyleOrdinals,
     R"x("\u00AF\u00AF\u00AF" > "\u00AA\u2018\u00AA\u2018\u00AA\u2018")x"},
    {"MacronStyleQuoteMarks", MacronStyleQuoteMarks,
     R"x("\u00AF\u00AF\u00AF" > "\u201D\u2018\u201D\u2018\u201D\u2018")x"},
    {"MacronStyleVee", MacronStyleVee,
     R"x("\u00AF\u00AF\u00AF\u00AF\u00AF" > "\u00AF\\,/\u00AF'v'")x"},
    {"MacronStyleArms", MacronStyleArms,
     R"x("\u00AF\u00AF\u00AF\u00AF\u00AF\u00AF" > "\u00AF\\(\u00AF)/\"\u00AF")x"},
    {"SlashesToBrackets", SlashesToBrackets, R"x("\\" > "]", "/" > "[")x"},
    {"SlashesToParentheses", SlashesToParentheses, R"x("\\" > ")", "/" > "(")x"},
    {"SlashesToBraces", SlashesToBraces, R"x("\\" > "}", "/" > "{")x"},
    {"BracketsToSlashes", BracketsToSlashes,
     R"x("}" > "\\", "{" > "/", "]" > "\\", "[" > "/", ")" > "\\", "(" > "/")x"},
    {"BarEdgesSemicolon", BarEdgesSemicolon, R"x(" |" > ";|", "| " > "|;")x"},
    {"BarEdgesDashes", BarEdgesDashes, R"x("   |" > "-=|", "|   " > "|=-")x"},
    {"BarEdgesWaves", BarEdgesWaves, R"x("      |" > "--^v^|", "|      " > "|^v^--")x"},
    {"BarMacronTicks", BarMacronTicks,
     R"x("|\u00AF\u00AF" > "|'\u02DC\u00AF", "\u00A6\u00AF\u00AF" > "\u00A6'\u02DC\u00AF")x"},
    {"ArtToPlain", ArtToPlain, R"x("\u00A6" > "|", ",\u00B4" > "/ ", "`," > " \\", ":" > ";")x"},
    {"SlashesToCommas", SlashesToCommas,
     R"x("/ " > ",\u00B4", "\\ " > "`,", " /" > ",\u00B4", " \\" > "`,")x"},
    {"ArtToDots", ArtToDots,
     R"x("\u00AF" > "\u00A8\u00A8", "/" > ".\u00B7", "\\" > "\u00B7.", "|" > ":", "_" > "..",
         "\u00A6" > ":")x"},
    {"PlainToArt", PlainToArt,
     R"x("|" > "\u00A6", "/ " > ",\u00B4", "\\ " > "`,", " /" > ",\u00B4", " \\" > "`,",
         ";" > ":")x"},
    {"ShadeArt", ShadeArt,
     R"x("|" > "\u00A6", "   \u00A6" > ".:;\u00A6", "  \u00A6" > ":;\u00A6", " \u00A6" > ";\u00A6",
         "   /" > ".:;/", "  /" > ":;/", " /" > ";/", "   \\" > ".:;\\", "  \\" > ":;\\",
         " \\" > ";\\", "   '" > ".:;'", "  '" > ":;'", " '" > ";'")x"},
};

// A list as the table writes it: "find" > "with", separated by commas;
// \uXXXX is a character outside ASCII, \\ a backslash and \" a quotation
// mark.
SubstitutionList ListOf(std::string_view text) {
  SubstitutionList list;
  std::size_t at = 0;
  const auto skipSpace = [&] {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == ',')) ++at;
  };
  const auto quoted = [&] {
    std::u16string out;
    if (at >= text.size() || text[at] != '"') {
      ADD_FAILURE() << "no quoted text at " << at << " of " << text;
      at = text.size();
      return out;
    }
    for (++at; at < text.size() && text[at] != '"'; ++at) {
      const bool escaped = text[at] == '\\' && at + 1 < text.size();
      if (escaped) ++at;
      if (escaped && text[at] == 'u' && at + 4 < text.size()) {
        out += static_cast<char16_t>(std::stoi(std::string(text.substr(at + 1, 4)), nullptr, 16));
        at += 4;
      } else {
        out += static_cast<char16_t>(text[at]);
      }
    }
    if (at >= text.size()) ADD_FAILURE() << "an unended quoted text in " << text;
    ++at;
    return out;
  };
  for (skipSpace(); at < text.size(); skipSpace()) {
    std::u16string find = quoted();
    skipSpace();
    if (at >= text.size() || text[at] != '>') {
      ADD_FAILURE() << "no \">\" at " << at << " of " << text;
      break;
    }
    ++at;
    skipSpace();
    list.emplace_back(std::move(find), quoted());
  }
  return list;
}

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

TEST(DecorationStyles, EveryStyleHasItsList) {
  EXPECT_EQ(std::size(kStyles), 29u) << "a list for every style";
  for (const StyleCase& c : kStyles) EXPECT_FALSE(ListOf(c.list).empty()) << c.name;
}

void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }

class DecorationStyle : public ::testing::TestWithParam<StyleCase> {};

// A wrong entry in a style's table gives another text than its list
// here does.
TEST_P(DecorationStyle, RunsItsListInOrder) {
  const StyleCase& c = GetParam();
  const SubstitutionList list = ListOf(c.list);
  const std::u16string input = ExerciseAll(list);
  const std::u16string expected = Apply(input, list);
  std::u16string text = input;
  EXPECT_EQ(c.style(text), expected);
  EXPECT_EQ(text, expected);
  // The input really exercises every substitution: leaving any one out
  // gives another text.
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_NE(Apply(input, list, i), expected) << "substitution " << i;
  }
}

TEST_P(DecorationStyle, LeavesTextWithoutItsFindTextsAlone) {
  const StyleCase& c = GetParam();
  std::u16string text = u"abc";
  EXPECT_EQ(c.style(text), u"abc");
  EXPECT_EQ(text, u"abc");
  text = u"";
  EXPECT_EQ(c.style(text), u"");
}

INSTANTIATE_TEST_SUITE_P(DecorationStyles, DecorationStyle, ::testing::ValuesIn(kStyles),
                         [](const auto& info) { return std::string(info.param.name); });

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

void PrintTo(const WorkedResult& c, std::ostream* out) {
  *out << c.name << " of " << testing::PrintToString(c.input);
}

class DecorationStyleResult : public ::testing::TestWithParam<WorkedResult> {};

TEST_P(DecorationStyleResult, IsTheWorkedResult) {
  const WorkedResult& c = GetParam();
  std::u16string text = c.input;
  EXPECT_EQ(c.style(text), c.expected);
  EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(DecorationStyles, DecorationStyleResult,
                         ::testing::ValuesIn(kWorkedResults), [](const auto& info) {
                           return info.param.name + std::to_string(info.index);
                         });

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
