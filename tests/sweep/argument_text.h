// An operation's argument given as text, put into its slot as the front
// ends would take it: numbers in decimal, a key list separated by commas,
// the entries of a box it reads as one entry. For the sweep and the
// outcome table, which run the table's operations with texts of their own.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/table.h"

namespace sweep {

// The digits of `text` as a number; negative when it holds a '-'.
inline std::int32_t Number(const std::u16string& text) {
  std::int32_t n = 0;
  bool negative = false;
  for (char16_t c : text) {
    if (c == u'-') negative = true;
    if (c >= u'0' && c <= u'9') n = n * 10 + (c - u'0');
  }
  return negative ? -n : n;
}

inline void PutArgument(frontend::Kind kind, const std::u16string& text, frontend::Slot& slot) {
  using frontend::Kind;
  switch (kind) {
    case Kind::Text:
    case Kind::TextRef:
    case Kind::TextBoxIn: slot.text = text; break;
    case Kind::Flag:
    case Kind::Int16:
    case Kind::Int16Ref: slot.int16 = static_cast<std::int16_t>(Number(text)); break;
    case Kind::Window: slot.window = static_cast<win::Hwnd>(Number(text)); break;
    case Kind::UInt32List:
      for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find(u',', from);
        if (end == std::u16string::npos) end = text.size();
        slot.numbers.push_back(static_cast<std::uint32_t>(Number(text.substr(from, end - from))));
        from = end + 1;
      }
      break;
    case Kind::ListIn:
    case Kind::ComboIn: slot.entries = {text}; break;
    default: slot.int32 = Number(text); break;
  }
}

}  // namespace sweep
