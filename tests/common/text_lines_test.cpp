#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"
#include "tests/common/test_windows.h"
#include "text/text.h"

namespace tolvenar {
namespace {

TEST(CountLines, Cases) {
  const std::vector<std::pair<std::u16string, std::int32_t>> cases = {
      {u"", 0},     {u"ab", 1}, {u"a\r\nb", 2},  {u"a\r\n", 2},
      {u"a\nb", 1}, {u"\r", 2}, {u"a\rb\rc", 3}, {u"\r\n\r\n", 3},
  };
  for (const auto& [text, lines] : cases) {
    EXPECT_EQ(CountLines(text), lines) << testing::PrintToString(text);
  }
}

TEST(GetLine, Cases) {
  struct Case {
    std::u16string text;
    std::int32_t n;
    std::u16string line;
  };
  const std::u16string three = u"ab\r\ncd\r\nef";
  const std::vector<Case> cases = {
      {three, 1, u"ab"},
      {three, 2, u"cd"},
      {three, 3, u"ef"},
      {three, 4, u""},
      {three, 0, u""},
      {three, -1, u""},
      {three, INT32_MIN, u""},
      {three, INT32_MAX, u""},
      {u"ab\r\n", 1, u"ab"},
      {u"ab\r\n", 2, u""},
      // One line comes back whole, line feed included.
      {u"a\nb", 1, u"a\nb"},
      // Otherwise every line feed of the line goes.
      {u"a\nb\rc", 1, u"ab"},
      {u"a\rb\n\nc\rd", 2, u"bc"},
      {u"a\r\r\nb", 2, u""},
      {u"a\r\r\nb", 3, u"b"},
      {u"", 1, u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetLine(c.text, c.n), c.line) << testing::PrintToString(c.text) << " line " << c.n;
  }
}

TEST(GetCharAt, Cases) {
  const std::vector<std::pair<std::int32_t, std::u16string>> cases = {
      {1, u"a"}, {3, u"c"}, {4, u""}, {0, u""}, {-5, u""}, {INT32_MAX, u""}, {INT32_MIN, u""},
  };
  for (const auto& [i, character] : cases) {
    EXPECT_EQ(GetCharAt(u"abc", i), character) << i;
  }
  EXPECT_EQ(GetCharAt(u"", 1), u"");
}

TEST(CharacterTransforms, Cases) {
  EXPECT_EQ(ReverseText(u"ab\r\nc"), u"c\n\rba");
  EXPECT_EQ(ReverseText(u""), u"");
  EXPECT_EQ(DoubleLetters(u"abc"), u"aabbcc");
  EXPECT_EQ(DoubleLetters(u"a\r\n"), u"aa\r\r\n\n");
  EXPECT_EQ(DoubleLetters(u""), u"");
}

// A character beyond the Basic Multilingual Plane is two UTF-16 units, a
// surrogate pair: moved and doubled whole, while positions count units.
TEST(CharacterTransforms, KeepSurrogatePairsTogether) {
  const std::u16string face = u"😀";  // D83D DE00
  EXPECT_EQ(ReverseText(u"a" + face + u"b"), u"b" + face + u"a");
  EXPECT_EQ(ReverseText(face + face + u"x"), u"x" + face + face);
  EXPECT_EQ(DoubleLetters(u"a" + face), u"aa" + face + face);
  // Halves that make no pair stay single units, each in its place.
  const std::u16string high(1, char16_t{0xD83D}), low(1, char16_t{0xDE00});
  EXPECT_EQ(ReverseText(low + u"a" + high), high + u"a" + low);
  EXPECT_EQ(DoubleLetters(low + high), low + low + high + high);
  EXPECT_EQ(GetCharAt(u"a" + face, 2), high);
  EXPECT_EQ(CountLines(face), 1);
}

// A transform as the tests call it: by value, with the caller's variable
// handed back for the check.
using Transform = std::function<std::u16string(std::u16string&)>;

struct TransformCase {
  const char* name;
  Transform transform;
  bool writesBack;
  std::u16string input;
  std::u16string expected;
};

const Transform kDoubleByLine = [](std::u16string& t) { return DoubleLettersByLine(t); };
const Transform kIndent = [](std::u16string& t) { return IndentLines(t); };
const Transform kUnindent = [](std::u16string& t) { return UnindentLines(t); };
const Transform kMirror = [](std::u16string& t) { return MirrorText(t); };
const Transform kFlip = [](std::u16string& t) { return FlipText(t); };

const std::vector<TransformCase> kTransformCases = {
    {"DoubleLettersByLine", kDoubleByLine, false, u"ab\r\ncd", u"aabb\r\nccdd"},
    {"DoubleLettersByLine", kDoubleByLine, false, u"", u""},
    {"DoubleLettersByLine", kDoubleByLine, false, u"a\r\n", u"aa\r\n"},

    {"IndentLines", kIndent, true, u"ab\r\ncd", u" ab\r\n cd"},
    {"IndentLines", kIndent, true, u"", u" "},
    {"IndentLines", kIndent, true, u"abc", u" abc"},
    {"IndentLines", kIndent, true, u"a\r\n\r\nb", u" a\r\n \r\n b"},
    // Counted on the input: a lone CR grows by one, so the last character
    // is cut; a lone LF is dropped, so a CR too many is kept.
    {"IndentLines", kIndent, true, u"a\rb", u" a\r\n "},
    {"IndentLines", kIndent, true, u"a\nb", u" ab\r"},
    // More dropped line feeds than the indented text is long: all of it.
    {"IndentLines", kIndent, true, u"\n\n\n\n\n\n\n\n", u" \r\n \r\n"},

    {"UnindentLines", kUnindent, true, u" ab\r\n cd", u"ab\r\ncd"},
    {"UnindentLines", kUnindent, true, u"abc", u"bc"},
    {"UnindentLines", kUnindent, true, u"ab\r\n\r\ncd", u"b\r\n\r\nd"},
    {"UnindentLines", kUnindent, true, u"", u""},
    {"UnindentLines", kUnindent, true, u"\U0001F600a\r\nbc", u"a\r\nc"},

    {"DoubleLettersByLine", kDoubleByLine, false, u"\U0001F600\r\nb",
     u"\U0001F600\U0001F600\r\nbb"},
    // A lone CR cuts the indented text short; the cut leaves a pair whole.
    {"IndentLines", kIndent, true, u"a\r\U0001F600", u" a\r\n "},
    {"IndentLines", kIndent, true, u"a\r\nb\rc\U0001F600", u" a\r\n b\r\n c"},

    {"MirrorText", kMirror, false, u"(ab]\r\n<c/", u"[ba)\r\n\\c>"},
    {"MirrorText", kMirror, false, u"\u00ABa\u00BB", u"\u00ABa\u00BB"},
    {"MirrorText", kMirror, false, u"\u2039{x\\", u"/x}\u203A"},
    {"MirrorText", kMirror, false, u"", u""},
    {"MirrorText", kMirror, false, u"(\U0001F600\r\nab", u"\U0001F600)\r\nba"},
    {"FlipText", kFlip, true, u"\U0001F600\r\n\U0001F601", u"\U0001F601\r\n\U0001F600"},

    {"FlipText", kFlip, true, u"ab\r\ncd", u"cd\r\nab"},
    {"FlipText", kFlip, true, u"a\r\nb\r\nc", u"c\r\nb\r\na"},
    {"FlipText", kFlip, true, u"ab\r\n", u"\r\nab"},
    {"FlipText", kFlip, true, u"_/'", u"\u00AF\\,"},
    // One line: only the substitutions, in order.
    {"FlipText", kFlip, true, u"a\\b\u00AF,", u"a/b_'"},
    {"FlipText", kFlip, true, u"''", u","},
    {"FlipText", kFlip, true, u"`.\u00B4", u",\u00B4."},
    {"FlipText", kFlip, true, u"\u2018\u2019", u".,"},
    {"FlipText", kFlip, true, u"\u02C6\u00B8\u201E\"", u"\u00B8\u02C6\"\u201E"},
    {"FlipText", kFlip, true, u"", u""},
};

TEST(LineTransforms, Cases) {
  for (const TransformCase& c : kTransformCases) {
    SCOPED_TRACE(std::string(c.name) + " of " + testing::PrintToString(c.input));
    std::u16string text = c.input;
    EXPECT_EQ(c.transform(text), c.expected);
    EXPECT_EQ(text, c.writesBack ? c.expected : c.input);
  }
}

TEST(LineTransforms, UnindentUndoesIndentWhenBreaksAreCrLf) {
  for (std::u16string text : {u"ab\r\ncd", u"x", u"\r\n\r\n", u" a\r\nb "}) {
    const std::u16string original = text;
    IndentLines(text);
    EXPECT_EQ(UnindentLines(text), original);
  }
}

// The step of IndentLines and FlipText runs once before each line they
// take, while the caller's text holds what the handlers may see then.
TEST(LineTransforms, StepRunsBeforeEachLine) {
  struct Case {
    const char* name;
    std::u16string (*transform)(std::u16string&, const LineStep&);
    std::u16string input;
    std::vector<std::u16string> seenAtEachStep;
    std::u16string expected;
  };
  const std::vector<Case> cases = {
      {"IndentLines",
       IndentLines,
       u"ab\r\ncd",
       {u"ab\r\ncd\r\n", u"ab\r\ncd\r\n", u"ab\r\ncd\r\n"},
       u" ab\r\n cd"},
      {"IndentLines", IndentLines, u"", {u"\r\n", u"\r\n"}, u" "},
      {"IndentLines", IndentLines, u"a\nb", {u"a\nb\r\n", u"a\nb\r\n"}, u" ab\r"},
      {"FlipText", FlipText, u"ab\r\ncd", {u"ab\r\ncd", u"ab\r\ncd", u"ab\r\ncd"}, u"cd\r\nab"},
      {"FlipText", FlipText, u"x", {u"x", u"x"}, u"x"},
      {"FlipText", FlipText, u"", {}, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " of " + testing::PrintToString(c.input));
    std::u16string text = c.input;
    std::vector<std::u16string> seen;
    EXPECT_EQ(c.transform(text, [&] { seen.push_back(text); }), c.expected);
    EXPECT_EQ(seen, c.seenAtEachStep);
    EXPECT_EQ(text, c.expected);
  }
}

// A handler that sets the caller's text while the lines are taken changes
// neither the lines nor the cut; the result is written over it.
TEST(LineTransforms, AHandlerSettingTheCallersTextChangesNothing) {
  struct Case {
    const char* name;
    std::u16string (*transform)(std::u16string&, const LineStep&);
    std::u16string expected;
  };
  const std::vector<Case> cases = {{"IndentLines", IndentLines, u" ab\r\n cd"},
                                   {"FlipText", FlipText, u"cd\r\nab"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string text = u"ab\r\ncd";
    EXPECT_EQ(c.transform(text, [&] { text = u"x\rx\rx\rx\rxxxxxxxxxx"; }), c.expected);
    EXPECT_EQ(text, c.expected);
  }
}

// A message the application posted to its own window: handled by the
// operations between lines, left waiting by a transform given no step.
int postedHandled = 0;
constexpr win::Uint kPosted = win::WM_USER + 41;

win::LResult WIN_CALLBACK CountPosted(win::Hwnd window, win::Uint message, win::WParam wParam,
                                      win::LParam lParam) {
  if (message == kPosted) ++postedHandled;
  return win::DefWindowProcA(window, message, wParam, lParam);
}

TEST(LineTransforms, OperationsHandleTheApplicationsEvents) {
  win32_test::RegisterClassOnce("LineTransformsEvents", CountPosted);
  win32_test::TopLevel window("LineTransformsEvents", "");
  ASSERT_NE(window.get(), 0);
  const std::vector<std::pair<const char*, std::function<void(std::u16string&)>>> operations = {
      {"IndentLines", [](std::u16string& t) { IndentLines(t); }},
      {"FlipText", [](std::u16string& t) { FlipText(t); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    postedHandled = 0;
    std::u16string text = u"a\r\nb";
    ASSERT_NE(win::PostMessageA(window.get(), kPosted, 0, 0), 0);
    operation(text);
    EXPECT_EQ(postedHandled, 1);
  }

  postedHandled = 0;
  std::u16string text = u"a\r\nb";
  ASSERT_NE(win::PostMessageA(window.get(), kPosted, 0, 0), 0);
  IndentLines(text, {});
  FlipText(text, {});
  EXPECT_EQ(postedHandled, 0);
  win::Msg msg;
  while (win::PeekMessageA(&msg, window.get(), 0, 0, win::PM_REMOVE) != 0) {
    win::DispatchMessageA(&msg);
  }
  EXPECT_EQ(postedHandled, 1);
}

struct SwapCase {
  std::u16string text;
  std::u16string first;
  std::u16string second;
  std::u16string expected;
  bool writes;  // whether the caller's text is written
  bool exchangesArguments;
};

const std::vector<SwapCase> kSwapCases = {
    {u"a(b)c", u"(", u")", u"a)b(c", true, false},
    {u"((", u"(", u")", u"))", true, false},
    {u"a/b\\", u"\\", u"/", u"a\\b/", true, false},
    {u"abc", u"(", u")", u"abc", false, false},
    {u"", u"(", u")", u"", false, false},
    // Equal lengths: the search goes on at the character after each
    // exchange, so it sees the inserted text.
    {u"abab", u"ab", u"ba", u"baba", true, false},
    {u"caa", u"ca", u"bc", u"bbc", true, false},
    // Unequal lengths: each occurrence is exchanged once and nothing
    // inserted is exchanged back.
    {u"ab", u"ab", u"x", u"x", true, false},
    {u"x ab xx", u"ab", u"x", u"ab x abab", true, false},
    {u"aab", u"ab", u"a", u"aba", true, false},
    // At the same place the longer one is exchanged.
    {u"abc", u"abc", u"ab", u"ab", true, false},
    // The shorter first changes places with second, in the caller's
    // variables too.
    {u"x ab", u"x", u"ab", u"ab x", true, true},
    {u"none", u"x", u"ab", u"none", false, true},
    // An empty text exchanges nothing.
    {u"abc", u"", u"b", u"abc", false, true},
    {u"abc", u"b", u"", u"abc", false, false},
    {u"abc", u"", u"", u"abc", false, false},
};

TEST(SwapText, Cases) {
  for (const SwapCase& c : kSwapCases) {
    SCOPED_TRACE(testing::PrintToString(c.text) + " " + testing::PrintToString(c.first) + " " +
                 testing::PrintToString(c.second));
    std::u16string text = c.text;
    text.reserve(256);
    const char16_t* buffer = text.data();
    std::u16string first = c.first;
    std::u16string second = c.second;
    EXPECT_EQ(SwapText(text, first, second), c.expected);
    EXPECT_EQ(text, c.expected);
    if (!c.writes) {
      EXPECT_EQ(text.data(), buffer) << "text was written";
    }
    EXPECT_EQ(first, c.exchangesArguments ? c.second : c.first);
    EXPECT_EQ(second, c.exchangesArguments ? c.first : c.second);
  }
}

TEST(SwapText, LongTextOfPairsInOnePass) {
  std::u16string text;
  for (int i = 0; i < 50000; ++i) text += u"(x)";
  std::u16string open = u"(";
  std::u16string close = u")";
  SwapText(text, open, close);
  std::u16string expected;
  for (int i = 0; i < 50000; ++i) expected += u")x(";
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace tolvenar
