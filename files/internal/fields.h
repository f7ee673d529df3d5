// Reading list files: the delimited fields of a file's bytes, and the two
// halves of a pair field. Pure functions, no window and no file involved.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvenar {

// Splits the bytes of a list file into its fields, in order:
// - A field ends at a comma, at the end of its line (CR LF, a lone CR or a
//   lone LF) or at the end of the bytes.
// - Spaces before a field are skipped. An unquoted field loses its
//   trailing spaces too, so " a , b " reads as "a" and "b".
// - A field that begins with a double quote runs to the next double quote
//   on its line (commas and spaces between them belong to it); the quotes
//   are not part of it. Without a closing quote it runs to the end of its
//   line. Text after the closing quote, up to the next comma or line end,
//   is dropped.
// - An empty line, or a line of spaces, reads as one empty field, so an
//   empty list entry comes back empty. A comma always begins another field,
//   so "a," reads as "a" and "".
// - The line end of the last line adds no field.
std::vector<std::string> ReadDelimitedFields(std::string_view bytes);

// A pair field split at its first "*": the part before and the part after.
// A field without "*" is all first part, with an empty second part.
std::pair<std::string, std::string> SplitPairField(std::string_view field);

}  // namespace tolvenar
