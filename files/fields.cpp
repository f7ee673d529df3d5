#include "files/internal/fields.h"

namespace tolvenar {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::vector<std::string> ReadDelimitedFields(std::string_view bytes) {
  std::vector<std::string> fields;
  const std::size_t end = bytes.size();
  std::size_t pos = 0;
  while (pos < end) {
    while (pos < end && bytes[pos] == ' ') ++pos;
    std::string field;
    if (pos < end && bytes[pos] == '"') {
      const std::size_t first = ++pos;
      while (pos < end && bytes[pos] != '"' && !IsLineEnd(bytes[pos])) ++pos;
      // Spaces inside the quotes are kept, unlike those around an unquoted field.
      field.assign(bytes.substr(first, pos - first));
      if (pos < end && bytes[pos] == '"') ++pos;
      while (pos < end && bytes[pos] != ',' && !IsLineEnd(bytes[pos])) ++pos;
    } else {
      // If a comma or line end comes at once, the field is empty.
      const std::size_t first = pos;
      while (pos < end && bytes[pos] != ',' && !IsLineEnd(bytes[pos])) ++pos;
      std::size_t last = pos;
      while (last > first && bytes[last - 1] == ' ') --last;
      field.assign(bytes.substr(first, last - first));
    }
    fields.push_back(std::move(field));

    // The delimiter that ended the field.
    if (pos == end) break;
    if (bytes[pos] == ',') {
      ++pos;
      if (pos == end) fields.emplace_back();  // "a," ends in an empty field
    } else if (bytes[pos] == '\r') {
      ++pos;
      // CR LF must count as one line end, or "a\r\nb" would gain an empty field between a and b.
      if (pos < end && bytes[pos] == '\n') ++pos;
    } else {
      ++pos;  // '\n'
    }
  }
  return fields;
}

std::pair<std::string, std::string> SplitPairField(std::string_view field) {
  const std::size_t star = field.find('*');
  if (star == std::string_view::npos) return {std::string(field), {}};
  return {std::string(field.substr(0, star)), std::string(field.substr(star + 1))};
}

}  // namespace tolvenar
