// Windows-1252, the simulated desktop's ANSI code page. No best-fit
// mapping: every UTF-16 unit the code page lacks becomes the default
// character.
#include <array>
#include <cstring>

#include "platform/win.h"

namespace win {
namespace {

// Bytes 0x80..0x9F; the five bytes Windows leaves undefined map to the C1
// control of the same number, as Windows' own table does.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t ByteToUnit(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

// Returns -1 when the code point has no byte in the code page.
int CodePointToByte(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<int>(codePoint);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) return static_cast<int>(0x80 + i);
  }
  return -1;
}

}  // namespace

std::int32_t MultiByteToWideChar(Uint /*codePage*/, Dword /*flags*/, const char* text,
                                 std::int32_t length, char16_t* wide, std::int32_t wideLength) {
  if (text == nullptr) return 0;
  const std::size_t count = length < 0 ? std::strlen(text) + 1 : static_cast<std::size_t>(length);
  if (wideLength == 0) return static_cast<std::int32_t>(count);
  if (wide == nullptr || static_cast<std::size_t>(wideLength) < count) {
    return 0;  // ERROR_INSUFFICIENT_BUFFER
  }
  for (std::size_t i = 0; i < count; ++i) {
    wide[i] = ByteToUnit(static_cast<unsigned char>(text[i]));
  }
  return static_cast<std::int32_t>(count);
}

std::int32_t WideCharToMultiByte(Uint /*codePage*/, Dword /*flags*/, const char16_t* wide,
                                 std::int32_t wideLength, char* text, std::int32_t length,
                                 const char* defaultChar, Bool* usedDefault) {
  if (wide == nullptr) return 0;
  std::size_t count = 0;
  if (wideLength < 0) {
    while (wide[count] != 0) ++count;
    ++count;  // the NUL too
  } else {
    count = static_cast<std::size_t>(wideLength);
  }
  const char fallback = defaultChar != nullptr ? defaultChar[0] : '?';
  if (usedDefault != nullptr) *usedDefault = 0;
  std::int32_t written = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Each UTF-16 unit is looked up alone, as Windows does: a surrogate
    // pair becomes two default characters.
    const char32_t codePoint = wide[i];
    int byte = CodePointToByte(codePoint);
    if (byte < 0) {
      byte = static_cast<unsigned char>(fallback);
      if (usedDefault != nullptr) *usedDefault = 1;
    }
    if (length != 0) {
      if (text == nullptr || written >= length) return 0;
      text[written] = static_cast<char>(byte);
    }
    ++written;
  }
  return written;
}

}  // namespace win
