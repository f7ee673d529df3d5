#include "frontend/command.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "client/wait.h"
#include "client/window_model.h"
#include "frontend/boxes.h"
#include "frontend/handles.h"
#include "frontend/text.h"
#include "platform/call_record.h"
#include "platform/forms/forms.h"
#include "platform/win.h"

namespace frontend {
namespace {

constexpr const char* kVersion = "tolvenar 1.0";

struct Options {
  bool json = false;
  bool trace = false;
};

// One operation with its arguments parsed, ready to run.
struct Prepared {
  const Operation* op = nullptr;
  std::vector<Slot> slots;
};

struct UsageError {
  std::string message;
};

std::string Quoted(const std::u16string& text) {
  std::string quoted = "\"";
  quoted.append(Utf8(text)).append("\"");
  return quoted;
}

// Editors on Windows often begin a UTF-8 file with a byte order mark.
std::string WithoutByteOrderMark(const std::string& bytes) {
  return bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
}

std::string ArgumentName(const Operation& op, std::size_t i) {
  return std::string(op.name) + ": argument " + std::to_string(i + 1) + " (" +
         op.params[i].name + ")";
}

// A text argument: as given, @PATH read from that UTF-8 file, @@... a text
// that begins with one @.
std::optional<UsageError> ReadTextArgument(const Operation& op, std::size_t i,
                                           const std::u16string& given,
                                           Io& io, std::u16string& text) {
  if (given.size() >= 2 && given[0] == u'@' && given[1] == u'@') {
    text = given.substr(1);
    return std::nullopt;
  }
  if (given.empty() || given[0] != u'@') {
    text = given;
    return std::nullopt;
  }
  const std::u16string path = given.substr(1);
  const auto bytes = io.readFile(path);
  if (!bytes) {
    return UsageError{ArgumentName(op, i) + ": cannot read the file " + Quoted(path)};
  }
  auto decoded = FromUtf8(WithoutByteOrderMark(*bytes));
  if (!decoded) {
    return UsageError{ArgumentName(op, i) + ": the file " + Quoted(path) +
                      " is not UTF-8 text"};
  }
  text = std::move(*decoded);
  return std::nullopt;
}

std::vector<std::u16string> Lines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::u16string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if (text[i] == u'\n') {
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::optional<UsageError> ParseNumber(const Operation& op, std::size_t i,
                                      const std::u16string& given, Slot& slot) {
  const Kind kind = op.params[i].kind;
  const std::string text = Utf8(given);
  std::int64_t low = -32768, high = 32767;
  const char* what = "a whole number from -32768 to 32767";
  if (kind == Kind::Int32 || kind == Kind::Int32Ref || kind == Kind::Int32ConstRef) {
    low = INT32_MIN;
    high = INT32_MAX;
    what = "a whole number from -2147483648 to 2147483647";
  } else if (kind == Kind::Window) {
    low = 0;
    high = UINT32_MAX;
    what = "a window handle (0x0001002A as tree prints it, or a whole number from 0 to 4294967295)";
  } else if (kind == Kind::Flag) {
    what = "a flag: -1 or 0, true or false";
  }
  std::optional<std::int64_t> value;
  if (kind == Kind::Flag && LowerAscii(text) == "true") value = -1;
  else if (kind == Kind::Flag && LowerAscii(text) == "false") value = 0;
  else if (kind == Kind::Window) value = ParseWindowHandle(text);
  else value = ParseInteger(text, low, high);
  if (!value) {
    return UsageError{ArgumentName(op, i) + " must be " + what + ", not " +
                      Quoted(given)};
  }
  slot.int16 = static_cast<std::int16_t>(*value);
  slot.int32 = static_cast<std::int32_t>(*value);
  slot.window = static_cast<win::Hwnd>(*value);
  return std::nullopt;
}

// Numbers separated by commas or white space, as "40,40" or "38 39";
// an empty text is an empty list.
std::optional<UsageError> ParseNumberList(const Operation& op, std::size_t i,
                                          const std::u16string& given, Slot& slot) {
  const std::string text = Utf8(given);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of(", \t", start), text.size());
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const auto value = ParseInteger(word, 0, UINT32_MAX);
    if (!value) {
      return UsageError{ArgumentName(op, i) +
                        " must be numbers from 0 to 4294967295 separated by commas "
                        "or spaces, not " + Quoted(given)};
    }
    slot.numbers.push_back(static_cast<std::uint32_t>(*value));
  }
  return std::nullopt;
}

std::string Signature(const Operation& op) {
  std::string line = op.name;
  for (const Param& p : op.params) {
    if (!TakesArgument(p.kind)) continue;
    line += std::string(" ") + p.name + (IsByReference(p.kind) ? "&" : "");
  }
  return line;
}

std::optional<UsageError> Prepare(const Table& table,
                                  const std::vector<std::u16string>& words,
                                  Io& io, Prepared& prepared) {
  const Operation* op = table.Find(words[0]);
  if (op == nullptr) {
    std::string message = "unknown operation " + Quoted(words[0]);
    const auto close = ClosestNames(table, Utf8(words[0]));
    for (std::size_t i = 0; i < close.size(); ++i) {
      message += (i == 0 ? "; did you mean " : i + 1 == close.size() ? " or " : ", ");
      message += close[i];
    }
    if (!close.empty()) message += "?";
    return UsageError{message};
  }
  if (op->invoke == nullptr) {
    return UsageError{std::string(op->name) +
                      " moves the caller's own forms: it is for programs "
                      "linked with the library, not for tolvenar"};
  }
  std::vector<std::size_t> taking;
  for (std::size_t i = 0; i < op->params.size(); ++i) {
    if (TakesArgument(op->params[i].kind)) taking.push_back(i);
  }
  const std::size_t given = words.size() - 1;
  if (given != taking.size()) {
    return UsageError{std::string(op->name) + " takes " +
                      std::to_string(taking.size()) + " argument" +
                      (taking.size() == 1 ? "" : "s") + ", given " +
                      std::to_string(given) + ": " + Signature(*op)};
  }
  prepared.op = op;
  prepared.slots.assign(op->params.size(), Slot{});
  for (std::size_t n = 0; n < taking.size(); ++n) {
    const std::size_t i = taking[n];
    Slot& slot = prepared.slots[i];
    const Kind kind = op->params[i].kind;
    if (IsNumber(kind)) {
      if (auto error = ParseNumber(*op, i, words[n + 1], slot)) return error;
      continue;
    }
    if (kind == Kind::UInt32List) {
      if (auto error = ParseNumberList(*op, i, words[n + 1], slot)) return error;
      continue;
    }
    std::u16string text;
    if (auto error = ReadTextArgument(*op, i, words[n + 1], io, text)) return error;
    if (kind == Kind::ListIn || kind == Kind::ComboIn) {
      slot.entries = Lines(text);
    } else {
      slot.text = std::move(text);
    }
  }
  return std::nullopt;
}

std::string FlagText(std::int64_t n) {
  return n == -1 ? "true" : n == 0 ? "false" : std::to_string(n);
}

std::string JsonFlag(std::int64_t n) {
  return n == -1 ? "true" : n == 0 ? "false" : std::to_string(n);
}

std::string JsonValue(Result result, const Value& value) {
  switch (result) {
    case Result::None: return "null";
    case Result::Text: return JsonString(value.text);
    case Result::Flag: return JsonFlag(value.number);
    default: return std::to_string(value.number);
  }
}

std::string JsonEntries(const std::vector<std::u16string>& entries) {
  std::string out = "[";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out += (i == 0 ? "" : ", ") + JsonString(entries[i]);
  }
  return out + "]";
}

std::string JsonArgument(Kind kind, const Slot& slot) {
  switch (kind) {
    case Kind::Int16Ref: return std::to_string(slot.int16);
    case Kind::Int32Ref: return std::to_string(slot.int32);
    default: return JsonString(slot.text);
  }
}

std::string Output(const Prepared& call, const Value& value, bool timedOut,
                   const Options& options) {
  const Operation& op = *call.op;
  if (options.json) {
    std::string line = "{\"operation\": " + JsonString(std::u16string(
                           op.name, op.name + std::char_traits<char>::length(op.name)));
    line += ", \"result\": " + JsonValue(op.result, value);
    std::vector<std::size_t> boxes;
    for (std::size_t i = 0; i < op.params.size(); ++i) {
      if (op.params[i].kind == Kind::FillList || op.params[i].kind == Kind::FillCombo) {
        boxes.push_back(i);
      }
    }
    if (boxes.size() == 1) {
      line += ", \"entries\": " + JsonEntries(call.slots[boxes[0]].entries);
    } else if (!boxes.empty()) {
      line += ", \"entries\": {";
      for (std::size_t n = 0; n < boxes.size(); ++n) {
        line += (n == 0 ? "\"" : ", \"") + std::string(op.params[boxes[n]].name) +
                "\": " + JsonEntries(call.slots[boxes[n]].entries);
      }
      line += "}";
    }
    line += ", \"arguments\": {";
    bool first = true;
    for (std::size_t i = 0; i < op.params.size(); ++i) {
      const Kind kind = op.params[i].kind;
      if (!IsByReference(kind) && kind != Kind::FillTextBox) continue;
      line += (first ? "\"" : ", \"") + std::string(op.params[i].name) +
              "\": " + JsonArgument(kind, call.slots[i]);
      first = false;
    }
    line += std::string("}, \"timedOut\": ") + (timedOut ? "true" : "false") + "}\n";
    return line;
  }
  std::string out;
  switch (op.result) {
    case Result::None: break;
    case Result::Text: out += Utf8(value.text) + "\n"; break;
    case Result::Flag: out += FlagText(value.number) + "\n"; break;
    default: out += std::to_string(value.number) + "\n"; break;
  }
  for (std::size_t i = 0; i < op.params.size(); ++i) {
    const Kind kind = op.params[i].kind;
    if (kind == Kind::FillList || kind == Kind::FillCombo) {
      for (const auto& entry : call.slots[i].entries) out += Utf8(entry) + "\n";
    } else if (kind == Kind::FillTextBox) {
      out += Utf8(call.slots[i].text) + "\n";
    }
  }
  return out;
}

bool ClientRunning() { return tolvenar::window_model::Frame() != 0; }

std::string Seconds(std::int32_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", ms / 1000.0);
  return text;
}

// Runs one prepared operation: its status, its output on io.out.
int RunPrepared(Prepared& call, const Options& options, Boxes& boxes, Io& io,
                const std::string& where) {
  const Operation& op = *call.op;
  if (op.needs == Needs::Client && !ClientRunning()) {
    io.err("tolvenar: " + where + op.name +
           " needs the client, and no client frame window is open\n");
    return kNoClient;
  }
  win::record::Observer trace;
  if (options.trace) {
    trace = [&io](const win::record::Call& c) {
      io.err("trace: " + win::record::Describe(c) + "\n");
    };
  }
  if (io.started) io.started(op);
  const Value value = boxes.Run(op, call.slots, std::move(trace));
  if (io.finished) io.finished();
  const bool timedOut = tolvenar::LastWaitTimedOut();
  io.out(Output(call, value, timedOut, options));
  if (timedOut) {
    io.err("tolvenar: " + where + op.name +
           ": waited for the client until the limit of " +
           Seconds(tolvenar::GetWaitLimit()) + " s without an answer\n");
    return kTimedOut;
  }
  return kDone;
}

int Fail(Io& io, const std::string& message) {
  io.err("tolvenar: " + message + "\n" + Usage());
  return kUsage;
}

int RunScript(const Table& table, const std::u16string& file,
              const Options& options, Boxes& boxes, Io& io) {
  const auto bytes = file == u"-" ? io.readStandardInput() : io.readFile(file);
  if (!bytes) return Fail(io, "run: cannot read the script " + Quoted(file));
  const auto text = FromUtf8(WithoutByteOrderMark(*bytes));
  if (!text) return Fail(io, "run: the script " + Quoted(file) + " is not UTF-8 text");
  // Every line is checked before the first runs, so a mistake late in a
  // script does not leave its first lines done.
  std::vector<std::pair<std::size_t, Prepared>> calls;
  std::size_t number = 0;
  std::u16string line;
  std::u16string rest = *text;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find(u'\n', start);
    if (end == std::u16string::npos) end = rest.size();
    line = rest.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(u" \t");
    if (first == std::u16string::npos || line[first] == u'#') continue;
    const std::string at = "line " + std::to_string(number) + ": ";
    auto words = SplitCommandLine(line);
    if (!words) return Fail(io, "run: " + at + "a double quote is not closed");
    Prepared prepared;
    if (auto error = Prepare(table, *words, io, prepared)) {
      return Fail(io, "run: " + at + error->message);
    }
    calls.emplace_back(number, std::move(prepared));
  }
  for (auto& [lineNumber, call] : calls) {
    const int status = RunPrepared(call, options, boxes, io,
                                   "line " + std::to_string(lineNumber) + ": ");
    if (status != kDone) return status;
  }
  return kDone;
}

}  // namespace

std::string Usage() {
  return "usage: tolvenar [--wait-limit SECONDS] [--json] [--trace] OPERATION [ARGUMENT...]\n"
         "       tolvenar [--wait-limit SECONDS] [--json] [--trace] run FILE   (FILE -: standard input)\n"
         "       tolvenar help [OPERATION]\n"
         "       tolvenar [--json] tree [--json] [--redact] [--save FILE] [WINDOW | --at X,Y]\n"
         "       tolvenar --version\n";
}

std::optional<std::string> ReadWholeFile(const std::u16string& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadWholeStandardInput() {
  std::string bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  if (std::cin.bad()) return std::nullopt;
  return bytes;
}

int Main(const Table& table, const std::vector<std::u16string>& args, Io& io,
         Boxes* given) {
  Options options;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::u16string& a = args[i];
    if (a == u"--json") {
      options.json = true;
    } else if (a == u"--trace") {
      options.trace = true;
    } else if (a == u"--version") {
      io.out(std::string(kVersion) + "\n");
      return kDone;
    } else if (a == u"--wait-limit") {
      if (i + 1 >= args.size()) return Fail(io, "--wait-limit needs a number of seconds");
      const std::string given = Utf8(args[++i]);
      char* end = nullptr;
      const double seconds = std::strtod(given.c_str(), &end);
      if (given.empty() || end != given.c_str() + given.size() ||
          !std::isfinite(seconds) || seconds < 0 || seconds * 1000 > INT32_MAX) {
        return Fail(io, "--wait-limit takes seconds from 0 (for ever) to 2147483, "
                        "fractions allowed, not \"" + given + "\"");
      }
      // 0 is "for ever", so a positive limit never rounds down to it.
      const auto milliseconds = static_cast<std::int32_t>(std::lround(seconds * 1000));
      tolvenar::SetWaitLimit(seconds > 0 ? std::max<std::int32_t>(milliseconds, 1) : 0);
    } else if (!a.empty() && a[0] == u'-' && a.size() > 1 && (a[1] < u'0' || a[1] > u'9')) {
      return Fail(io, "unknown option " + Quoted(a));
    } else {
      break;
    }
  }
  if (i >= args.size()) return Fail(io, "no operation given");
  const std::vector<std::u16string> words(args.begin() + static_cast<std::ptrdiff_t>(i),
                                          args.end());
  const std::string command = LowerAscii(Utf8(words[0]));
  if (command == "help") {
    if (words.size() == 1) {
      io.out(HelpText(table));
      return kDone;
    }
    if (words.size() > 2) return Fail(io, "help takes at most one operation");
    const Operation* op = table.Find(words[1]);
    if (op == nullptr) {
      Prepared unused;
      return Fail(io, "help: " + Prepare(table, {words[1]}, io, unused)->message);
    }
    io.out(HelpEntry(table, *op));
    return kDone;
  }
  if (command == "tree") return Tree(table, words, options.json, io);
  Boxes own;
  Boxes& boxes = given != nullptr ? *given : own;
  if (command == "run") {
    if (words.size() != 2) return Fail(io, "run takes one script file (- for standard input)");
    return RunScript(table, words[1], options, boxes, io);
  }
  Prepared prepared;
  if (auto error = Prepare(table, words, io, prepared)) return Fail(io, error->message);
  return RunPrepared(prepared, options, boxes, io, "");
}

std::vector<std::string> ClosestNames(const Table& table, const std::string& name) {
  std::vector<std::pair<std::size_t, std::string>> scored;
  const std::string lower = LowerAscii(name);
  for (const Operation& op : table.operations) {
    const std::string candidate = op.name;
    std::size_t d = Distance(lower, candidate);
    const std::string lowerCandidate = LowerAscii(candidate);
    if (!lower.empty() && lowerCandidate.find(lower) != std::string::npos) d = std::min<std::size_t>(d, 1);
    if (d <= std::max<std::size_t>(2, lower.size() / 3)) scored.emplace_back(d, candidate);
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (std::size_t n = 0; n < scored.size() && n < 3; ++n) names.push_back(scored[n].second);
  return names;
}

}  // namespace frontend
