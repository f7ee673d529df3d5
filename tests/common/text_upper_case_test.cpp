// Upper case, the counterpart of LowerCase.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/lower_case.h"
#include "text/upper_case.h"

namespace tolvenar {
namespace {

struct UpperCaseCase {
  std::u16string text;
  std::u16string upper;
};

// Names the case by its position rather than dumping its bytes.
void PrintTo(const UpperCaseCase& c, std::ostream* out) { *out << c.text.size() << " units"; }

class UpperCaseOf : public ::testing::TestWithParam<UpperCaseCase> {};

TEST_P(UpperCaseOf, GivesTheCapitals) { EXPECT_EQ(UpperCase(GetParam().text), GetParam().upper); }

INSTANTIATE_TEST_SUITE_P(
    Text, UpperCaseOf,
    ::testing::Values(UpperCaseCase{u"", u""}, UpperCaseCase{u"Reason", u"REASON"},
                      UpperCaseCase{u"key_1 = x!", u"KEY_1 = X!"},
                      // Latin-1 and the capitals of the 0x80 row of Windows-1252.
                      UpperCaseCase{u"\u00E9t\u00E9 \u00FF \u0161\u0153\u017E",
                                    u"\u00C9T\u00C9 \u0178 \u0160\u0152\u017D"},
                      // No capital in the code pages: sharp s, micro sign, dotless i.
                      UpperCaseCase{u"stra\u00DFe \u00B5 \u0131", u"STRA\u00DFE \u00B5 \u0131"},
                      // Several capitals lower-case to k, i, omega: the lowest is taken.
                      UpperCaseCase{u"k i \u03C9 \u00E5", u"K I \u03A9 \u00C5"},
                      UpperCaseCase{u"\u0434\u043E\u043C \u03B1\u03B2",
                                    u"\u0414\u041E\u041C \u0391\u0392"},
                      // The multiplication and division signs are no letters.
                      UpperCaseCase{u"\u00D7\u00F7", u"\u00D7\u00F7"}));

TEST(TextUpperCase, AgreesWithLowerCaseOnEveryUnit) {
  for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
    const auto c = static_cast<char16_t>(unit);
    const char16_t upper = UpperCase(c);
    ASSERT_EQ(LowerCase(upper), LowerCase(c)) << std::hex << unit;
    ASSERT_EQ(UpperCase(upper), upper) << std::hex << unit;
  }
}

}  // namespace
}  // namespace tolvenar
