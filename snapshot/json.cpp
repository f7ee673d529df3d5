#include "snapshot/json.h"

#include <cstdio>
#include <set>

#include "platform/utf8.h"

namespace json {
namespace {

class Parser {
 public:
  Parser(const std::string& text, const ParseLimits& limits) : text_(text), limits_(limits) {}

  bool Document(Value& out) {
    SkipSpace();
    if (!Element(out, 0)) return false;
    SkipSpace();
    if (at_ != text_.size()) return Fail("unexpected text after the document");
    return true;
  }

  const std::string& problem() const { return problem_; }

 private:
  bool Fail(const std::string& what) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    problem_ = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    return false;
  }

  void SkipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  bool Literal(const char* word) {
    const std::string expected = word;
    if (text_.compare(at_, expected.size(), expected) != 0) return false;
    at_ += expected.size();
    return true;
  }

  bool Element(Value& out, std::size_t depth) {
    if (at_ >= text_.size()) return Fail("the document ends where a value should be");
    if (limits_.maxValues != 0 && ++values_ > limits_.maxValues) {
      return Fail("the document holds more than " + std::to_string(limits_.maxValues) + " values");
    }
    const char c = text_[at_];
    if (c == '{' || c == '[') {
      if (depth >= limits_.maxDepth) {
        return Fail("nested more than " + std::to_string(limits_.maxDepth) + " levels deep");
      }
      return c == '{' ? Object(out, depth + 1) : Array(out, depth + 1);
    }
    if (c == '"') {
      out.type = Value::Type::String;
      return String(out.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number(out);
    if (Literal("true")) {
      out.type = Value::Type::Bool;
      out.boolean = true;
      return true;
    }
    if (Literal("false")) {
      out.type = Value::Type::Bool;
      return true;
    }
    if (Literal("null")) return true;
    return Fail("a value (object, array, string, number, true, false or null) was expected");
  }

  bool Object(Value& out, std::size_t depth) {
    out.type = Value::Type::Object;
    std::set<std::string> names;
    ++at_;
    SkipSpace();
    if (at_ < text_.size() && text_[at_] == '}') {
      ++at_;
      return true;
    }
    for (;;) {
      SkipSpace();
      if (at_ >= text_.size() || text_[at_] != '"') {
        return Fail("a member name in double quotes was expected");
      }
      std::string name;
      if (!String(name)) return false;
      SkipSpace();
      if (at_ >= text_.size() || text_[at_] != ':') return Fail("':' was expected");
      ++at_;
      SkipSpace();
      // A name given twice would leave readers to guess which one counts.
      if (!names.insert(name).second) return Fail("the member \"" + name + "\" is given twice");
      Value member;
      if (!Element(member, depth)) return false;
      out.members.emplace_back(std::move(name), std::move(member));
      SkipSpace();
      if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < text_.size() && text_[at_] == '}') {
        ++at_;
        return true;
      }
      return Fail("',' or '}' was expected");
    }
  }

  bool Array(Value& out, std::size_t depth) {
    out.type = Value::Type::Array;
    ++at_;
    SkipSpace();
    if (at_ < text_.size() && text_[at_] == ']') {
      ++at_;
      return true;
    }
    for (;;) {
      SkipSpace();
      Value item;
      if (!Element(item, depth)) return false;
      out.items.push_back(std::move(item));
      SkipSpace();
      if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < text_.size() && text_[at_] == ']') {
        ++at_;
        return true;
      }
      return Fail("',' or ']' was expected");
    }
  }

  bool Number(Value& out) {
    out.type = Value::Type::Number;
    const std::size_t start = at_;
    bool negative = false;
    if (text_[at_] == '-') {
      negative = true;
      ++at_;
    }
    if (at_ >= text_.size() || text_[at_] < '0' || text_[at_] > '9') {
      return Fail("a digit was expected");
    }
    if (text_[at_] == '0' && at_ + 1 < text_.size() && text_[at_ + 1] >= '0' &&
        text_[at_ + 1] <= '9') {
      return Fail("a number may not begin with 0");
    }
    // Magnitudes are kept as unsigned so that the most negative value fits.
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t kMost = std::uint64_t{1} << 63;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      const auto digit = static_cast<std::uint64_t>(text_[at_] - '0');
      if (magnitude > (kMost - digit) / 10) {
        at_ = start;
        return Fail("the number is too large");
      }
      magnitude = magnitude * 10 + digit;
      ++at_;
    }
    if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E')) {
      at_ = start;
      return Fail("only whole numbers are taken here");
    }
    if (!negative && magnitude == kMost) {
      at_ = start;
      return Fail("the number is too large");
    }
    out.number =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
  }

  bool Hex4(unsigned& code) {
    if (at_ + 4 > text_.size()) return Fail("\\u needs four hexadecimal digits");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      code <<= 4;
      if (c >= '0' && c <= '9') code |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') code |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') code |= static_cast<unsigned>(c - 'A' + 10);
      else return Fail("\\u needs four hexadecimal digits");
    }
    return true;
  }

  bool String(std::string& out) {
    ++at_;                        // the opening quote
    std::u16string escapedUnits;  // \u escapes, joined so surrogate pairs meet
    std::string raw;
    auto flushEscapes = [&] {
      if (escapedUnits.empty()) return;
      raw += utf8::FromUtf16(escapedUnits);
      escapedUnits.clear();
    };
    while (true) {
      if (at_ >= text_.size()) return Fail("a string is not closed");
      const char c = text_[at_];
      if (c == '"') {
        ++at_;
        break;
      }
      if (static_cast<unsigned char>(c) < 0x20) {
        return Fail("a control character inside a string must be escaped");
      }
      if (c != '\\') {
        flushEscapes();
        raw += c;
        ++at_;
        continue;
      }
      ++at_;
      if (at_ >= text_.size()) return Fail("a string is not closed");
      const char e = text_[at_++];
      if (e == 'u') {
        unsigned code = 0;
        if (!Hex4(code)) return false;
        escapedUnits += static_cast<char16_t>(code);
        continue;
      }
      flushEscapes();
      switch (e) {
        case '"': raw += '"'; break;
        case '\\': raw += '\\'; break;
        case '/': raw += '/'; break;
        case 'b': raw += '\b'; break;
        case 'f': raw += '\f'; break;
        case 'n': raw += '\n'; break;
        case 'r': raw += '\r'; break;
        case 't': raw += '\t'; break;
        default: --at_; return Fail("an unknown escape in a string");
      }
    }
    flushEscapes();
    if (!utf8::ToUtf16(raw, utf8::Malformed::Refuse)) {
      return Fail("a string is not UTF-8 text");
    }
    out = std::move(raw);
    return true;
  }

  const std::string& text_;
  const ParseLimits& limits_;
  std::size_t at_ = 0;
  std::size_t values_ = 0;
  std::string problem_;
};

}  // namespace

const Value* Value::Member(const std::string& name) const {
  if (type != Type::Object) return nullptr;
  for (const auto& [key, value] : members) {
    if (key == name) return &value;
  }
  return nullptr;
}

const char* Describe(Value::Type type) {
  switch (type) {
    case Value::Type::Null: return "null";
    case Value::Type::Bool: return "true or false";
    case Value::Type::Number: return "a number";
    case Value::Type::String: return "a string";
    case Value::Type::Array: return "an array";
    case Value::Type::Object: return "an object";
  }
  return "a value";
}

bool Parse(const std::string& text, Value& out, std::string& problem, const ParseLimits& limits) {
  Parser parser(text, limits);
  out = Value{};
  if (parser.Document(out)) return true;
  problem = parser.problem();
  out = Value{};
  return false;
}

std::string Quote(const std::string& utf8Text) {
  std::string out = "\"";
  for (const char c : utf8Text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x",
                        static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace json
