// The operation table: every library operation described once (name,
// area, arguments, result, whether it needs the client), with the call
// that runs it over the front end's own values. The console front end's
// parser and help, `tree` and the DLL's exports all come from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win.h"

namespace forms {
class Form;
class ListBox;
class ComboBox;
class TextBox;
}  // namespace forms

namespace frontend {

// What an argument is, on the command line and to the library.
enum class Kind {
  Text,           // a text
  TextRef,        // a text the operation may rewrite (by reference)
  Int16,          // a 16-bit signed number
  Int16Ref,       // the same, by reference
  Int32,          // a 32-bit signed number (index, length, position)
  Int32Ref,       // the same, by reference
  Int32ConstRef,  // a 32-bit number the library takes by const reference:
                  // to the caller a plain number, never written back
  Flag,           // -1 (true) or 0 (false); the console takes no other number
  Window,         // a window handle, 0 for none
  UInt32List,     // a list of unsigned 32-bit numbers (virtual-key codes)
  FillList,       // a list box of the caller's that the operation fills
  FillCombo,      // a combo box of the caller's that the operation fills
  FillTextBox,    // a text box of the caller's that the operation fills
  ListIn,         // a list box the operation reads: entries given as lines
  ComboIn,        // a combo box the operation reads: entries given as lines
  TextBoxIn,      // a text box the operation reads: its text
  Form,           // a form the operation shows progress on (no argument)
};

enum class Result { None, Text, Int16, Int32, Flag, Window };

enum class Needs { Nothing, Client };

struct Param {
  Kind kind;
  const char* name;
  const char* what;  // one phrase for help
};

// The values of one call: one slot per argument, then the result.
struct Slot {
  std::u16string text;
  std::int16_t int16 = 0;
  std::int32_t int32 = 0;
  win::Hwnd window = 0;
  std::vector<std::uint32_t> numbers;  // UInt32List
  forms::ListBox* list = nullptr;
  forms::ComboBox* combo = nullptr;
  forms::TextBox* textBox = nullptr;
  forms::Form* form = nullptr;
  // A box's entries: given for ListIn and ComboIn, read back after the
  // call for FillList and FillCombo.
  std::vector<std::u16string> entries;
};

struct Value {
  std::u16string text;
  std::int64_t number = 0;
};

using Invoke = Value (*)(std::vector<Slot>& slots);

struct Operation {
  const char* area;     // the area's key ("client", "text", ...)
  const char* name;     // the library's own name
  const char* summary;  // one line on what it does
  Result result;
  Needs needs;
  std::vector<Param> params;
  Invoke invoke;  // nullptr: library-only (moves the caller's forms)
};

struct Area {
  const char* key;
  int order;  // where the area stands in help
  const char* title;
};

struct Table {
  std::vector<Area> areas;
  std::vector<Operation> operations;  // in the order the areas list them

  // Matched without regard to case; nullptr when there is none.
  const Operation* Find(const std::u16string& name) const;
  const Area* AreaOf(const Operation& operation) const;
};

// Every operation of the library: the rows of frontend/operations_*.cpp.
const Table& Library();

// Where the rows register (see frontend/rows.h).
void RegisterArea(const Area& area);
void RegisterOperation(Operation operation);

bool IsByReference(Kind kind);
bool TakesArgument(Kind kind);  // false for Form: the front end gives one
bool IsNumber(Kind kind);
bool FillsBox(Kind kind);

}  // namespace frontend
