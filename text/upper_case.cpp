#include "text/upper_case.h"

#include <array>
#include <cstdint>

#include "text/lower_case.h"

namespace tolvenar {
namespace {

using Table = std::array<char16_t, 0x10000>;

// Inverts LowerCase over the plane once.
Table BuildTable() {
  Table upper{};
  for (std::uint32_t unit = 0; unit < upper.size(); ++unit) {
    upper[unit] = static_cast<char16_t>(unit);
  }
  // Downwards, so the lowest capital of a letter is written last.
  for (std::uint32_t unit = upper.size(); unit-- > 0;) {
    const auto capital = static_cast<char16_t>(unit);
    const char16_t small = LowerCase(capital);
    if (small != capital && small != u'\u00DF') upper[small] = capital;
  }
  return upper;
}

}  // namespace

char16_t UpperCase(char16_t unit) {
  static const Table table = BuildTable();
  return table[unit];
}

std::u16string UpperCase(const std::u16string& text) {
  std::u16string upper(text);
  for (char16_t& unit : upper) unit = UpperCase(unit);
  return upper;
}

}  // namespace tolvenar
