// Inside the library: numbers as the captions and lines show them.
#pragma once

#include <cstdint>
#include <string>

namespace tolvenar {

// `n` in decimal: a leading minus when negative, no leading zeros or
// spaces.
std::u16string Decimal(std::int64_t n);

}  // namespace tolvenar
