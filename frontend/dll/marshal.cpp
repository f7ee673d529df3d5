#include "frontend/dll/marshal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "client/wait.h"
#include "frontend/boxes.h"
#include "frontend/table.h"

namespace frontend::dll {
namespace {

std::int32_t neededSize = 0;

std::u16string ReadText(const void* in, std::int32_t size = -1) {
  std::u16string text;
  const auto* p = static_cast<const TolvenarChar*>(in);
  if (p == nullptr) return text;
  for (std::int32_t i = 0; (size < 0 || i < size) && p[i] != 0; ++i) {
    text += static_cast<char16_t>(p[i]);
  }
  return text;
}

// Entries each ended by a NUL, the list ended by an empty entry.
std::vector<std::u16string> ReadEntries(const void* in) {
  std::vector<std::u16string> entries;
  const auto* p = static_cast<const TolvenarChar*>(in);
  if (p == nullptr) return entries;
  while (*p != 0) {
    entries.push_back(ReadText(p));
    p += entries.back().size() + 1;
  }
  return entries;
}

// Copies the units and a NUL when they fit; notes the size needed when not.
bool Write(const std::u16string& units, void* out, std::int32_t size) {
  const auto needed = static_cast<std::int32_t>(units.size() + 1);
  if (out == nullptr || size < needed) {
    neededSize = std::max(neededSize, needed);
    return false;
  }
  auto* p = static_cast<TolvenarChar*>(out);
  for (char16_t c : units) *p++ = static_cast<TolvenarChar>(c);
  *p = 0;
  return true;
}

std::u16string JoinEntries(const std::vector<std::u16string>& entries) {
  std::u16string joined;
  for (const auto& entry : entries) {
    joined += entry;
    joined += u'\0';
  }
  return joined;  // Write adds the final NUL
}

Boxes& TheBoxes() {
  // Kept for the process's life: unloading the last form would end the
  // host's message loop.
  static Boxes* boxes = new Boxes;
  return *boxes;
}

}  // namespace

std::int32_t LastNeededSize() { return neededSize; }

std::int64_t Run(const char* name, const Arg* args, TolvenarChar* result,
                 std::int32_t resultSize) {
  neededSize = 0;
  std::u16string wanted(name, name + std::char_traits<char>::length(name));
  const Operation* op = Library().Find(wanted);
  if (op == nullptr || op->invoke == nullptr) return 0;
  std::vector<Slot> slots(op->params.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Arg& arg = args[i];
    Slot& slot = slots[i];
    switch (op->params[i].kind) {
      case Kind::Text: case Kind::TextBoxIn:
        slot.text = ReadText(arg.in);
        break;
      case Kind::TextRef:
        slot.text = ReadText(arg.in, arg.size);
        break;
      case Kind::Int16: case Kind::Flag:
        slot.int16 = static_cast<std::int16_t>(arg.number);
        break;
      case Kind::Int32: case Kind::Int32ConstRef:
        slot.int32 = static_cast<std::int32_t>(arg.number);
        break;
      case Kind::Window:
        slot.window = static_cast<win::Hwnd>(arg.number);
        break;
      case Kind::Int16Ref:
        if (arg.in != nullptr) slot.int16 = *static_cast<const std::int16_t*>(arg.in);
        break;
      case Kind::Int32Ref:
        if (arg.in != nullptr) slot.int32 = *static_cast<const std::int32_t*>(arg.in);
        break;
      case Kind::ListIn: case Kind::ComboIn:
        slot.entries = ReadEntries(arg.in);
        break;
      case Kind::UInt32List:
        if (arg.in != nullptr && arg.size > 0) {
          const auto* p = static_cast<const std::uint32_t*>(arg.in);
          slot.numbers.assign(p, p + arg.size);
        }
        break;
      default:
        break;
    }
  }
  const Value value = TheBoxes().Run(*op, slots);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Arg& arg = args[i];
    const Slot& slot = slots[i];
    switch (op->params[i].kind) {
      case Kind::TextRef: case Kind::FillTextBox:
        Write(slot.text, arg.out, arg.size);
        break;
      case Kind::FillList: case Kind::FillCombo:
        Write(JoinEntries(slot.entries), arg.out, arg.size);
        break;
      case Kind::Int16Ref:
        if (arg.out != nullptr) *static_cast<std::int16_t*>(arg.out) = slot.int16;
        break;
      case Kind::Int32Ref:
        if (arg.out != nullptr) *static_cast<std::int32_t*>(arg.out) = slot.int32;
        break;
      default:
        break;
    }
  }
  if (op->result != Result::Text) return value.number;
  if (Write(value.text, result, resultSize)) {
    return static_cast<std::int64_t>(value.text.size());
  }
  return static_cast<std::int64_t>(value.text.size() + 1);
}

}  // namespace frontend::dll

// The wait limit and the timed-out query, for callers of the DLL.
#if defined(_WIN32)
#define TOLVENAR_EXPORT extern "C" __declspec(dllexport)
#define TOLVENAR_STDCALL __stdcall
#else
#define TOLVENAR_EXPORT extern "C" __attribute__((visibility("default")))
#define TOLVENAR_STDCALL
#endif

TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL TolvenarSetWaitLimit(std::int32_t milliseconds) {
  return tolvenar::SetWaitLimit(milliseconds) ? 1 : 0;
}
TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL TolvenarGetWaitLimit() {
  return tolvenar::GetWaitLimit();
}
TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL TolvenarLastWaitTimedOut() {
  return tolvenar::LastWaitTimedOut() ? 1 : 0;
}
TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL TolvenarLastNeededSize() {
  return frontend::dll::LastNeededSize();
}
