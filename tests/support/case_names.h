// Names for the cases of a parameterised test, so that each case is named
// in the output: its description with every word capitalised and what
// cannot stand in a test name dropped ("a box that reads set" gives
// "ABoxThatReadsSet").
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace tolvenar::testing {

inline std::string CaseName(std::string_view text) {
  std::string name;
  bool wordStarts = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'') continue;  // "member's" is one word
    const bool betweenDigits = i > 0 && i + 1 < text.size() &&
                               std::isdigit(static_cast<unsigned char>(text[i - 1])) != 0 &&
                               std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0;
    if (c == '.' && betweenDigits) {  // "6899.9" stays a number
      name += '_';
      continue;
    }
    if (std::isalnum(byte) == 0) {
      wordStarts = true;
      continue;
    }
    name += wordStarts ? static_cast<char>(std::toupper(byte)) : c;
    wordStarts = false;
  }
  return name.empty() ? "Empty" : name;
}

// The same of a UTF-16 description; what is not ASCII is dropped.
inline std::string CaseName(std::u16string_view text) {
  std::string ascii;
  for (char16_t c : text) ascii += c < 0x80 ? static_cast<char>(c) : ' ';
  return CaseName(std::string_view(ascii));
}

// The name generator of INSTANTIATE_TEST_SUITE_P for cases with a `name`.
struct ByCaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.name);
  }
};

}  // namespace tolvenar::testing
