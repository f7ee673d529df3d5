// Lower case for every comparison of the system that ignores case.
//
// One code unit maps to one code unit, so a lower-case copy has the length
// of its text and a position in the copy is the same position in the text.
// The mapping is the simple (one-to-one) lower-case mapping of the Unicode
// character database, version 14, for the Basic Multilingual Plane, which
// agrees with the window system's own lower-casing on every letter of the
// ANSI code pages and also covers Latin, Greek, Cyrillic, Armenian,
// Georgian and the other cased scripts of the plane, whatever text a
// window hands over. Surrogate code units, and so the
// letters beyond the plane, stay as they are; a character with no
// lower-case form (digits, signs, ß) stays as it is.
#pragma once

#include <string>

namespace tolvenar {

char16_t LowerCase(char16_t unit);
std::u16string LowerCase(const std::u16string& text);

}  // namespace tolvenar
