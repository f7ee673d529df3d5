// Code-page conversion: kernel32's, with char16_t standing for wchar_t
// (both UTF-16 code units on Windows).
#include "platform/win32/internal/native.h"

namespace win {

std::int32_t MultiByteToWideChar(Uint codePage, Dword flags, const char* text, std::int32_t length,
                                 char16_t* wide, std::int32_t wideLength) {
  return ::MultiByteToWideChar(codePage, flags, text, length, reinterpret_cast<wchar_t*>(wide),
                               wideLength);
}

std::int32_t WideCharToMultiByte(Uint codePage, Dword flags, const char16_t* wide,
                                 std::int32_t wideLength, char* text, std::int32_t length,
                                 const char* defaultChar, Bool* usedDefault) {
  // The flags and the default character go through untouched: with
  // WC_NO_BEST_FIT_CHARS a character the code page lacks becomes the
  // default character instead of a look-alike.
  BOOL used = FALSE;
  const int written =
      ::WideCharToMultiByte(codePage, flags, reinterpret_cast<const wchar_t*>(wide), wideLength,
                            text, length, defaultChar, usedDefault != nullptr ? &used : nullptr);
  if (usedDefault != nullptr) *usedDefault = used;
  return written;
}

}  // namespace win
