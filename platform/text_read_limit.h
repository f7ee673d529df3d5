// The most characters one text read takes from a window, for the library
// and for the snapshots that record what it read. No chat line, chat
// display or mail text comes near it; a window that answers a longer
// length (as a broken or hostile one can, up to 0x7FFFFFFF) is read as
// having no text instead of making the program allocate what it asks.
#pragma once

#include <cstdint>

namespace win {

constexpr std::int32_t kTextReadLimit = 4 * 1024 * 1024;

}  // namespace win
