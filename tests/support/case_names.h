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
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'') continue;  // "member's" is one word
    if (std::isalnum(byte) == 0) {
      wordStarts = true;
      continue;
    }
    name += wordStarts ? static_cast<char>(std::toupper(byte)) : c;
    wordStarts = false;
  }
  return name.empty() ? "Empty" : name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for cases with a `name`.
struct ByCaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.name);
  }
};

}  // namespace tolvenar::testing
