// The system ANSI code page, Windows-1252: what every text crossing the
// seam goes through. The same cases hold on the simulated desktop and
// under Wine.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include "platform/ansi.h"

#include "platform/win.h"

namespace {

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string Units(const std::u16string& text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char16_t unit : text) {
    if (!out.empty()) out += ' ';
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(unit >> shift) & 15];
  }
  return out;
}

TEST(AnsiCodePage, FromUtf16) {
  struct Case {
    const char* what;
    std::u16string text;
    std::string bytes;
    bool usedDefault;
  };
  const Case cases[] = {
      {"status prefix", u"(`\u00B7\u00B1\u00F7\u00BB ", "\x28\x60\xB7\xB1\xF7\xBB\x20", false},
      {"bullet", u"\u2022", "\x95", false},
      {"quotes, euro, trade mark", u"\u2018\u2019\u201C\u201D\u20AC\u2122",
       "\x91\x92\x93\x94\x80\x99", false},
      // Outside the code page: the default character, never a look-alike
      // (best fit would give "A", "8" and "A").
      {"A with macron", u"\u0100", "?", true},
      {"infinity", u"\u221E", "?", true},
      {"fullwidth A", u"\uFF21", "?", true},
      {"CJK", u"\u4E2D", "?", true},
      // A surrogate pair gives one default character per code unit.
      {"emoji", u"A\U0001F600B", "A??B", true},
      {"lone high surrogate", u"\xD83D", "?", true},
      {"lone low surrogate", u"x\xDE00", "x?", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(ansi::FromUtf16(c.text)), Hex(c.bytes)) << c.what;
    char buffer[16] = {};
    win::Bool used = -7;
    const int written = win::WideCharToMultiByte(win::CP_ACP, win::WC_NO_BEST_FIT_CHARS,
                                                 c.text.data(), static_cast<int>(c.text.size()),
                                                 buffer, sizeof buffer, "?", &used);
    EXPECT_EQ(Hex(std::string(buffer, written > 0 ? written : 0)), Hex(c.bytes)) << c.what;
    EXPECT_EQ(used != 0, c.usedDefault) << c.what;
  }
}

TEST(AnsiCodePage, ToUtf16) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"status prefix", "\x28\x60\xB7\xB1\xF7\xBB\x20", u"(`\u00B7\u00B1\u00F7\u00BB "},
      {"bullet and euro", "\x95\x80", u"\u2022\u20AC"},
      // The five bytes the code page leaves undefined come back as the C1
      // controls of the same numbers.
      {"undefined bytes", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
      {"top byte", "\xFF", u"\u00FF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Units(ansi::ToUtf16(c.bytes)), Units(c.text)) << c.what;
  }
}

TEST(AnsiCodePage, SizesAndShortBuffers) {
  const std::u16string text = u"ab\u2022";
  // Asking for the size writes nothing.
  EXPECT_EQ(win::WideCharToMultiByte(win::CP_ACP, win::WC_NO_BEST_FIT_CHARS, text.data(), 3,
                                     nullptr, 0, "?", nullptr),
            3);
  // With -1 the terminating NUL counts and is converted too.
  char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(win::WideCharToMultiByte(win::CP_ACP, win::WC_NO_BEST_FIT_CHARS, u"ab", -1, buffer,
                                     sizeof buffer, "?", nullptr),
            3);
  EXPECT_STREQ(buffer, "ab");
  // A buffer too small fails as a whole.
  EXPECT_EQ(win::WideCharToMultiByte(win::CP_ACP, win::WC_NO_BEST_FIT_CHARS, text.data(), 3, buffer,
                                     2, "?", nullptr),
            0);
  char16_t wide[2] = {};
  EXPECT_EQ(win::MultiByteToWideChar(win::CP_ACP, 0, "abc", 3, wide, 2), 0);
  EXPECT_EQ(win::MultiByteToWideChar(win::CP_ACP, 0, "abc", 3, nullptr, 0), 3);
}

}  // namespace
