// Upper case, the counterpart of LowerCase: a capital maps to itself and a
// small letter to the capital that LowerCase turns into it, so that
// LowerCase(UpperCase(text)) == LowerCase(text) for every text.
//
// Where several capitals lower-case to one letter (K and the Kelvin sign,
// I and the dotted capital I), the one of the lowest code unit is taken.
// The sharp s stays as it is: its capital is not in the ANSI code pages and
// the window system leaves it alone too.
#pragma once

#include <string>

namespace tolvenar {

char16_t UpperCase(char16_t unit);
std::u16string UpperCase(const std::u16string& text);

}  // namespace tolvenar
