// A small JSON reader and the string writer, for files that come from
// outside (window snapshots): the reader bounds nesting and says where it
// stopped, by line and column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace json {

struct Value {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  // Numbers are whole numbers only: nothing this reader serves has fractions.
  std::int64_t number = 0;
  std::string text;  // UTF-8
  std::vector<Value> items;
  std::vector<std::pair<std::string, Value>> members;  // in file order

  // The member of that name, nullptr when absent or not an object.
  const Value* Member(const std::string& name) const;
};

// The type's name as a message says it ("a string", "an object", ...).
const char* Describe(Value::Type type);

struct ParseLimits {
  std::size_t maxDepth = 128;  // arrays and objects inside each other
  // Values in the whole document, counted as they are read; 0 for any.
  std::size_t maxValues = 0;
};

// Parses a whole document. False with `problem` set ("line 3, column 7:
// ...") when the text is not JSON, nests deeper than the limit, holds a
// number with a fraction or beyond 64 bits, or a string that is not UTF-8.
bool Parse(const std::string& text, Value& out, std::string& problem,
           const ParseLimits& limits = {});

// A JSON string literal of UTF-8 text, quotes included; control
// characters escaped.
std::string Quote(const std::string& utf8);

}  // namespace json
