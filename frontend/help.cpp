// Help, built from the operation table.
#include <string>

#include "frontend/command.h"

namespace frontend {
namespace {

const char* KindPhrase(Kind kind) {
  switch (kind) {
    case Kind::Text: return "text";
    case Kind::TextRef: return "text, by reference";
    case Kind::Int16: return "16-bit number";
    case Kind::Int16Ref: return "16-bit number, by reference";
    case Kind::Int32: return "32-bit number";
    case Kind::Int32Ref: return "32-bit number, by reference";
    case Kind::Int32ConstRef: return "32-bit number";
    case Kind::UInt32List:
      return "list of numbers from 0 to 4294967295, separated by commas or spaces";
    case Kind::Flag: return "flag (-1 or 0, true or false)";
    case Kind::Window: return "window handle";
    case Kind::FillList: return "list box (printed, one entry a line)";
    case Kind::FillCombo: return "combo box (printed, one entry a line)";
    case Kind::FillTextBox: return "text box (printed)";
    case Kind::ListIn: return "list box entries (a text, one entry a line)";
    case Kind::ComboIn: return "combo box entries (a text, one entry a line)";
    case Kind::TextBoxIn: return "text box text";
    case Kind::Form: return "progress form (tolvenar gives a hidden one)";
  }
  return "";
}

const char* ResultPhrase(Result result) {
  switch (result) {
    case Result::None: return "none";
    case Result::Text: return "text";
    case Result::Int16: return "16-bit number";
    case Result::Int32: return "32-bit number";
    case Result::Flag: return "flag (true or false)";
    case Result::Window: return "window handle";
  }
  return "";
}

std::string Synopsis(const Operation& op) {
  std::string line = op.name;
  for (const Param& p : op.params) {
    if (!TakesArgument(p.kind)) continue;
    line += std::string(" ") + p.name + (IsByReference(p.kind) ? "&" : "");
  }
  if (op.result != Result::None) line += std::string(" -> ") + ResultPhrase(op.result);
  return line;
}

std::string Pad(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  else text += "  ";
  return text;
}

}  // namespace

std::string HelpText(const Table& table) {
  std::string text =
      "tolvenar runs any operation of the Tolvenar library against the\n"
      "running client. Operation names are matched without regard to case;\n"
      "a text argument @PATH is read from that UTF-8 file (@@ for a text\n"
      "beginning with @); NAME& is passed by reference (--json shows it\n"
      "after the call). `tolvenar help OPERATION` gives one entry.\n\n" +
      Usage() +
      "\nexit status: 0 done, 1 a wait reached its limit, 2 usage error,\n"
      "3 the operation needs the client and none is running\n";
  for (const Area& area : table.areas) {
    text += std::string("\n") + area.title + "\n";
    for (const Operation& op : table.operations) {
      if (std::string(op.area) != area.key) continue;
      std::string summary = op.summary;
      if (op.invoke == nullptr) summary += " (library only)";
      text += "  " + Pad(Synopsis(op), 40) + summary + "\n";
    }
  }
  return text;
}

std::string HelpEntry(const Table& table, const Operation& op) {
  std::string text = Synopsis(op) + "\n  " + op.summary + "\n";
  if (const Area* area = table.AreaOf(op)) text += std::string("  Area: ") + area->title + "\n";
  if (op.invoke == nullptr) {
    text += "  Library only: it moves the caller's own forms, so it is run from a\n"
            "  program linked with the library, not from tolvenar or the DLL.\n";
  }
  bool any = false;
  for (const Param& p : op.params) {
    if (!any) text += "  Arguments, in order:\n";
    any = true;
    text += "    " + Pad(std::string(p.name) + (IsByReference(p.kind) ? "&" : ""), 16) +
            KindPhrase(p.kind) + ": " + p.what + "\n";
  }
  if (!any) text += "  Arguments: none\n";
  text += std::string("  Result: ") + ResultPhrase(op.result) + "\n";
  text += std::string("  Needs the client: ") + (op.needs == Needs::Client ? "yes" : "no") + "\n";
  text += std::string("  DLL: Tolvenar") + op.name + " in tolvenar.h\n";
  return text;
}

}  // namespace frontend
