// Reading the fields of a list file, and splitting pair fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/internal/fields.h"

namespace tolvenar {
namespace {

using namespace std::string_literals;
using Fields = std::vector<std::string>;

struct FieldsCase {
  std::string bytes;
  Fields expected;
};
// Names a case by its bytes, with the line ends shown.
void PrintTo(const FieldsCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.bytes); }

class ReadFields : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(ReadFields, GivesTheFieldsInOrder) {
  EXPECT_EQ(ReadDelimitedFields(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFields,
    ::testing::Values(
        FieldsCase{"", {}}, FieldsCase{"a\r\n", {"a"}}, FieldsCase{"a\r\nb c\r\n", {"a", "b c"}},
        FieldsCase{"last line without an end", {"last line without an end"}},
        // A comma ends a field.
        FieldsCase{"Smith, Jo\r\n", {"Smith", "Jo"}},
        FieldsCase{"a,b,c\r\nd\r\n", {"a", "b", "c", "d"}},
        // Spaces around an unquoted field go; inner ones stay.
        FieldsCase{"   lead\r\ntrail   \r\n  both  ,  x y  \r\n", {"lead", "trail", "both", "x y"}},
        // Tabs are not spaces.
        FieldsCase{"\ttab\t\r\n", {"\ttab\t"}},
        // Quoted: commas and spaces inside belong to the field.
        FieldsCase{"\"Smith, Jo\"\r\n", {"Smith, Jo"}},
        FieldsCase{"  \"  kept  \"\r\n", {"  kept  "}}, FieldsCase{"\"\"\r\n", {""}},
        FieldsCase{"\"a\",\"b\"\r\n", {"a", "b"}},
        // Text after the closing quote is dropped up to the delimiter.
        FieldsCase{"\"ab\"cd,e\r\n", {"ab", "e"}},
        FieldsCase{"\"ab\" junk\r\nnext\r\n", {"ab", "next"}},
        // A quote that does not close runs to the end of its line only.
        FieldsCase{"\"open, never closed\r\nnext\r\n", {"open, never closed", "next"}},
        FieldsCase{"\"open", {"open"}},
        // A quote inside an unquoted field is an ordinary character.
        FieldsCase{"ab\"c,d\r\n", {"ab\"c", "d"}},
        // Empty lines and lines of spaces are empty fields.
        FieldsCase{"a\r\n\r\nb\r\n", {"a", "", "b"}}, FieldsCase{"\r\n", {""}},
        FieldsCase{"   \r\n", {""}}, FieldsCase{"   ", {""}},
        // A comma always begins another field.
        FieldsCase{"a,\r\n", {"a", ""}}, FieldsCase{"a,", {"a", ""}}, FieldsCase{",\r\n", {"", ""}},
        FieldsCase{"a, \r\nb", {"a", "", "b"}},
        // Every kind of line end.
        FieldsCase{"a\nb\rc\r\nd", {"a", "b", "c", "d"}}, FieldsCase{"a\n\rb", {"a", "", "b"}},
        // Bytes are bytes: NULs and the upper half pass through.
        FieldsCase{"a\0b\r\n\xE9t\xE9\r\n"s, {"a\0b"s, "\xE9t\xE9"}},
        FieldsCase{"k*v\r\n", {"k*v"}}));

struct PairCase {
  std::string field;
  std::string before;
  std::string after;
};
void PrintTo(const PairCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.field); }

class SplitPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(SplitPair, SplitsAtTheFirstStar) {
  const auto [before, after] = SplitPairField(GetParam().field);
  EXPECT_EQ(before, GetParam().before);
  EXPECT_EQ(after, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Files, SplitPair,
                         ::testing::Values(PairCase{"a*x", "a", "x"}, PairCase{"a*x*y", "a", "x*y"},
                                           PairCase{"*x", "", "x"}, PairCase{"a*", "a", ""},
                                           PairCase{"solo", "solo", ""}, PairCase{"", "", ""}));

}  // namespace
}  // namespace tolvenar
