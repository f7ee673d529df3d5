#include "frontend/command.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>

#include "client/outcome.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "frontend/boxes.h"
#include "frontend/file_reading.h"
#include "frontend/handles.h"
#include "frontend/text.h"
#include "frontend/window_reading.h"
#include "platform/call_record.h"
#include "platform/file_rules.h"
#include "platform/forms/forms.h"
#include "platform/win.h"

namespace frontend {
namespace {

constexpr const char* kVersion = "1.0";

struct Options {
  bool json = false;
  bool trace = false;
  bool status = false;     // a false flag, an empty text or window 0 exits kNotFound
  bool keepGoing = false;  // run: go on past a line that was not done
};

// One operation with its arguments parsed, ready to run.
struct Prepared {
  const Operation* op = nullptr;
  std::vector<Slot> slots;
  // Window arguments given as paths (slot, path): found just before the
  // call, as the windows are then.
  std::vector<std::pair<std::size_t, std::string>> windowPaths;
};

// The parsing functions return this in an optional, where nullopt means success. Reporting it
// gives the status kUsage.
struct UsageError {
  std::string message;
  // What `tolvenar help TOPIC` explains the mistake with; empty for the
  // usage as a whole.
  std::string topic = {};
};

// Where @PATH texts come from: relative paths from a script's folder;
// standard input (@-) at most once, and not when it holds the script.
struct TextSources {
  Io& io;
  // Empty means that paths are used as given.
  std::filesystem::path folder;
  // Shared by all lines of a script, so an @- on one line uses up standard input for the lines
  // after it.
  bool standardInputFree = true;
};

std::string Quoted(const std::u16string& text) { return QuotedForMessage(text); }

// The outcome's sentence, with the reason behind it when there is one.
std::string OutcomeReason(tolvenar::Outcome outcome, const std::string& reason) {
  if (outcome == tolvenar::Outcome::Done) return {};
  std::string sentence = tolvenar::OutcomeSentence(outcome);
  if (!reason.empty()) sentence += " (" + reason + ")";
  return sentence;
}

// Here i indexes op.params, while position counts from 1 over the parameters that take an
// argument. If parameter 0 takes none, parameter 1 is "argument 1" to the user.
std::string ArgumentName(const Operation& op, std::size_t i, std::size_t position) {
  return std::string(op.name) + ": argument " + std::to_string(position) + " (" +
         op.params[i].name + ")";
}

// Joining keeps an absolute path as it is, so only relative ones move into the folder. A path that
// cannot be converted is passed on unchanged, which leaves the failure to the read.
std::u16string InFolder(const std::filesystem::path& folder, const std::u16string& path) {
  if (folder.empty()) return path;
  try {
    return (folder / std::filesystem::path(path)).u16string();
  } catch (const std::exception&) {
    return path;
  }
}

// A text argument: as given, @PATH read from that file, @- from standard
// input, @@... a text that begins with one @.
std::optional<UsageError> ReadTextArgument(const Operation& op, std::size_t i, std::size_t position,
                                           const std::u16string& given, TextSources& sources,
                                           std::u16string& text) {
  if (given.size() >= 2 && given[0] == u'@' && given[1] == u'@') {
    text = given.substr(1);
    return std::nullopt;
  }
  if (given.empty() || given[0] != u'@') {
    text = given;
    return std::nullopt;
  }
  const std::u16string path = given.substr(1);
  const std::string name = ArgumentName(op, i, position);
  std::optional<std::string> bytes;
  std::string source;
  if (path == u"-") {
    if (!sources.standardInputFree) {
      return UsageError{name +
                            ": @- cannot read standard input: it is read once, and "
                            "here it holds the script or an earlier @-",
                        op.name};
    }
    sources.standardInputFree = false;
    bytes = sources.io.readStandardInput();
    source = "standard input";
    if (bytes && bytes->size() > file_rules::kReadLimit) {
      return UsageError{name + ": cannot read standard input: " + file_rules::ReadLimitProblem(),
                        op.name};
    }
  } else {
    const std::u16string file = InFolder(sources.folder, path);
    bytes = sources.io.readFile(file);
    source = "the file " + Quoted(path);
    if (!bytes) {
      return UsageError{name + ": cannot read " + source + ": " + UnreadableBecause(file), op.name};
    }
  }
  if (!bytes) return UsageError{name + ": cannot read " + source, op.name};
  auto decoded = DecodeText(*bytes);
  if (!decoded) {
    return UsageError{
        name + ": " + source + " is not UTF-8 text (nor UTF-16 with a byte order mark)", op.name};
  }
  // A list's lines each end an entry; a text's last line end is the
  // file's or the pipe's (`echo hi | tolvenar SendChat @-` posts "hi").
  const Kind kind = op.params[i].kind;
  const bool entries = kind == Kind::ListIn || kind == Kind::ComboIn;
  text = WithCrLfLineEnds(entries ? *decoded : WithoutFinalLineEnd(*decoded));
  return std::nullopt;
}

// Entries one a line, LF or CR LF ending each; no entry after a last line end.
std::vector<std::u16string> Lines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::u16string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped. A lone CR stays part of its entry.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if (text[i] == u'\n') {
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += text[i];
    }
  }
  // A last line without a line end still counts: "a\n\nb" gives a, an empty entry and b. An empty
  // text gives no entries at all.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::optional<UsageError> ParseNumber(const Operation& op, std::size_t i, std::size_t position,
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
    what =
        "a window handle (0x0001002A as tree prints it, or a whole number from 0 to "
        "4294967295) or a window's path as tree --paths prints it";
  } else if (kind == Kind::Flag) {
    low = -1;
    high = 0;
    what = "a flag: -1 or 0, true or false";
  }
  std::optional<std::int64_t> value;
  if (kind == Kind::Flag && LowerAscii(text) == "true") value = -1;
  else if (kind == Kind::Flag && LowerAscii(text) == "false") value = 0;
  else if (kind == Kind::Window) value = ParseWindowHandle(text);
  else value = ParseInteger(text, low, high);
  if (!value) {
    return UsageError{ArgumentName(op, i, position) + " must be " + what + ", not " + Quoted(given),
                      op.name};
  }
  slot.int16 = static_cast<std::int16_t>(*value);
  slot.int32 = static_cast<std::int32_t>(*value);
  slot.window = static_cast<win::Hwnd>(*value);
  return std::nullopt;
}

// Numbers separated by commas or white space, as "40,40" or "38 39";
// an empty text is an empty list.
std::optional<UsageError> ParseNumberList(const Operation& op, std::size_t i, std::size_t position,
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
      return UsageError{ArgumentName(op, i, position) +
                            " must be numbers from 0 to 4294967295 separated by commas "
                            "or spaces, not " +
                            Quoted(given),
                        op.name};
    }
    slot.numbers.push_back(static_cast<std::uint32_t>(*value));
  }
  return std::nullopt;
}

// Shows what the user has to type: parameters that take no argument are left out, and "&" marks
// one passed by reference.
std::string Signature(const Operation& op) {
  std::string line = op.name;
  for (const Param& p : op.params) {
    if (!TakesArgument(p.kind)) continue;
    line += std::string(" ") + p.name + (IsByReference(p.kind) ? "&" : "");
  }
  return line;
}

// The result always holds an error; it is an optional so that Prepare can return it as it is. The
// topic stays empty because no operation was found to explain, so the complaint points to the
// general usage.
std::optional<UsageError> UnknownOperation(const Table& table, const std::u16string& name) {
  std::string message = "unknown operation " + Quoted(name);
  const auto close = ClosestNames(table, Utf8(name));
  for (std::size_t i = 0; i < close.size(); ++i) {
    // One name reads "did you mean a?", two read "a or b?", and three read "a, b or c?".
    message += (i == 0 ? "; did you mean " : i + 1 == close.size() ? " or " : ", ");
    message += close[i];
  }
  if (!close.empty()) message += "?";
  return UsageError{message};
}

std::optional<UsageError> Prepare(const Table& table, const std::vector<std::u16string>& words,
                                  TextSources& sources, Prepared& prepared) {
  const Operation* op = table.Find(words[0]);
  if (op == nullptr) return UnknownOperation(table, words[0]);
  if (op->invoke == nullptr) {
    return UsageError{std::string(op->name) +
                          " moves the caller's own forms: it is for programs "
                          "linked with the library, not for tolvenar",
                      op->name};
  }
  std::vector<std::size_t> taking;
  for (std::size_t i = 0; i < op->params.size(); ++i) {
    if (TakesArgument(op->params[i].kind)) taking.push_back(i);
  }
  const std::size_t given = words.size() - 1;
  if (given != taking.size()) {
    return UsageError{std::string(op->name) + " takes " + std::to_string(taking.size()) +
                          " argument" + (taking.size() == 1 ? "" : "s") + ", given " +
                          std::to_string(given) + ": " + Signature(*op),
                      op->name};
  }
  prepared.op = op;
  prepared.slots.assign(op->params.size(), Slot{});
  for (std::size_t n = 0; n < taking.size(); ++n) {
    const std::size_t i = taking[n];
    const std::size_t position = n + 1;  // as the user counts them
    Slot& slot = prepared.slots[i];
    const Kind kind = op->params[i].kind;
    if (kind == Kind::Window && window_reading::LooksLikePath(Utf8(words[n + 1]))) {
      std::string problem;
      if (!window_reading::ValidPath(Utf8(words[n + 1]), problem)) {
        return UsageError{ArgumentName(*op, i, position) + ": " + problem, op->name};
      }
      prepared.windowPaths.emplace_back(i, Utf8(words[n + 1]));
      continue;
    }
    if (IsNumber(kind)) {
      if (auto error = ParseNumber(*op, i, position, words[n + 1], slot)) return error;
      continue;
    }
    if (kind == Kind::UInt32List) {
      if (auto error = ParseNumberList(*op, i, position, words[n + 1], slot)) return error;
      continue;
    }
    std::u16string text;
    if (auto error = ReadTextArgument(*op, i, position, words[n + 1], sources, text)) {
      return error;
    }
    // The library's texts end at a NUL on their way to the client.
    if (text.find(u'\0') != std::u16string::npos) {
      return UsageError{
          ArgumentName(*op, i, position) + " holds a NUL character, which a text cannot carry",
          op->name};
    }
    if (kind == Kind::ListIn || kind == Kind::ComboIn) {
      slot.entries = Lines(text);
    } else {
      slot.text = std::move(text);
    }
  }
  return std::nullopt;
}

// A number other than -1 and 0 is printed as it is, so an unexpected result stays visible.
std::string FlagText(std::int64_t n) {
  return n == -1 ? "true" : n == 0 ? "false" : std::to_string(n);
}

// The three outcomes are bare JSON tokens, so they go into the output without quotes.
std::string JsonFlag(std::int64_t n) {
  return n == -1 ? "true" : n == 0 ? "false" : std::to_string(n);
}

// An operation without a result still gives null, so the "result" key is present in each JSON
// answer.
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

// Output passes only by-reference kinds and filled text boxes. Apart from the two integer kinds,
// the slot's text is what gets written.
std::string JsonArgument(Kind kind, const Slot& slot) {
  switch (kind) {
    case Kind::Int16Ref: return std::to_string(slot.int16);
    case Kind::Int32Ref: return std::to_string(slot.int32);
    default: return JsonString(slot.text);
  }
}

std::string Output(const Prepared& call, const Value& value, bool timedOut,
                   tolvenar::Outcome outcome, const std::string& reason, const Options& options) {
  const Operation& op = *call.op;
  if (options.json) {
    std::string line =
        "{\"operation\": " +
        JsonString(std::u16string(op.name, op.name + std::char_traits<char>::length(op.name)));
    line += ", \"result\": " + JsonValue(op.result, value);
    std::vector<std::size_t> boxes;
    for (std::size_t i = 0; i < op.params.size(); ++i) {
      if (op.params[i].kind == Kind::FillList || op.params[i].kind == Kind::FillCombo) {
        boxes.push_back(i);
      }
    }
    // One shape however many boxes an operation fills: an object with each
    // box's entries under the box's name.
    if (!boxes.empty()) {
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
    line += std::string("}, \"timedOut\": ") + (timedOut ? "true" : "false");
    line += std::string(", \"outcome\": \"") + tolvenar::OutcomeName(outcome) + "\"";
    line += ", \"reason\": " + JsonString(OutcomeReason(outcome, reason)) + "}\n";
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

// Asks for the frame window anew at each call, since the client can come or go between two lines
// of a script.
bool ClientRunning() { return tolvenar::window_model::Frame() != 0; }

std::string Seconds(std::int32_t ms) {
  char text[32];
  // The format drops trailing zeros, so 5000 ms reads "5" and 500 ms reads "0.5".
  std::snprintf(text, sizeof text, "%g", ms / 1000.0);
  return text;
}

// Returns kUsage so that a caller can report and leave in one statement. The help text is a
// command to type: the topic's own where there is one, otherwise the general usage.
int UsageComplaint(Io& io, bool json, const std::string& message, const std::string& topic) {
  const std::string help = topic.empty() ? "" : "tolvenar help " + topic;
  if (json) {
    io.err("{\"status\": " + std::to_string(kUsage) + ", \"error\": " + JsonString(message) +
           ", \"help\": " + JsonString(help.empty() ? std::string("tolvenar --help") : help) +
           "}\n");
  } else if (help.empty()) {
    io.err("tolvenar: " + message + "\n" + UsageHint());
  } else {
    io.err("tolvenar: " + message + "\nTry '" + help + "' for its arguments.\n");
  }
  return kUsage;
}

// What goes to standard error when something goes wrong: a line of text,
// or under --json one object a line.
class Complaints {
 public:
  Complaints(Io& io, bool json) : io_(io), json_(json) {}

  int Usage(const UsageError& error) {
    return UsageComplaint(io_, json_, error.message, error.topic);
  }

  int Failure(int status, const std::string& message,
              std::optional<tolvenar::Outcome> outcome = std::nullopt) {
    if (json_) {
      const std::string named =
          outcome ? std::string(", \"outcome\": \"") + tolvenar::OutcomeName(*outcome) + "\""
                  : std::string();
      io_.err("{\"status\": " + std::to_string(status) + named +
              ", \"error\": " + JsonString(message) + "}\n");
    } else {
      io_.err("tolvenar: " + message + "\n");
    }
    return status;
  }

 private:
  // Held by reference, so the Io must outlive this object.
  Io& io_;
  bool json_;
};

bool NothingFound(const Operation& op, const Value& value) {
  return (op.result == Result::Flag && value.number == 0) ||
         (op.result == Result::Window && value.number == 0) ||
         (op.result == Result::Text && value.text.empty());
}

// Runs the operation; whatever is thrown inside (a failed allocation, say)
// ends the call as failed instead of ending the program.
Value RunGuarded(const Operation& op, Prepared& call, Boxes& boxes, win::record::Observer trace) {
  try {
    return boxes.Run(op, call.slots, std::move(trace));
  } catch (const std::bad_alloc&) {
    tolvenar::outcome::Set(tolvenar::Outcome::Failed, "out of memory");
  } catch (const std::exception& error) {
    tolvenar::outcome::Set(tolvenar::Outcome::Failed, error.what());
  } catch (...) {
    tolvenar::outcome::Set(tolvenar::Outcome::Failed, "an unknown error");
  }
  win::record::SetObserver({});
  return {};
}

// What standard error says of an operation that was not done.
std::string NotDoneMessage(const Operation& op, tolvenar::Outcome outcome,
                           const std::string& reason) {
  switch (outcome) {
    case tolvenar::Outcome::TimedOut:
      return std::string(op.name) + ": waited for the client until the limit of " +
             Seconds(tolvenar::GetWaitLimit()) + " s without an answer";
    case tolvenar::Outcome::ClientGone: return std::string(op.name) + ": the client went away";
    default:
      return std::string(op.name) + ": " + tolvenar::OutcomeName(outcome) + ": " +
             OutcomeReason(outcome, reason);
  }
}

// Runs one prepared operation: its status, its output on io.out.
int RunPrepared(Prepared& call, const Options& options, Boxes& boxes, Io& io,
                Complaints& complaints, const std::string& where) {
  const Operation& op = *call.op;
  if (op.needs == Needs::Client && !ClientRunning()) {
    return complaints.Failure(
        kNoClient, where + op.name + " needs the client, and no client frame window is open");
  }
  if (!call.windowPaths.empty() && tolvenar::window_model::FrameToRead() == 0) {
    return complaints.Failure(kNoClient,
                              where + op.name +
                                  ": no client frame window is open, so no path "
                                  "finds a window",
                              tolvenar::Outcome::NoClient);
  }
  for (const auto& [slot, path] : call.windowPaths) {
    std::string problem;
    call.slots[slot].window = window_reading::FindByPath(path, problem);
    if (call.slots[slot].window == 0) {
      return complaints.Failure(kNotFound, where + op.name + ": " + problem,
                                tolvenar::Outcome::NotFound);
    }
  }
  win::record::Observer trace;
  if (options.trace) {
    trace = [&io](const win::record::Call& c) {
      io.err("trace: " + win::record::Describe(c) + "\n");
    };
  }
  if (io.started) io.started(op);
  const Value value = RunGuarded(op, call, boxes, std::move(trace));
  if (io.finished) io.finished();
  const tolvenar::Outcome outcome = tolvenar::LastOutcome();
  const std::string reason = tolvenar::LastOutcomeReason();
  io.out(Output(call, value, tolvenar::LastWaitTimedOut(), outcome, reason, options));
  if (outcome != tolvenar::Outcome::Done) {
    return complaints.Failure(ExitStatusOf(outcome), where + NotDoneMessage(op, outcome, reason),
                              outcome);
  }
  if (options.status && NothingFound(op, value)) {
    // A script says which line stopped it; a single call stays quiet, as
    // grep does when it finds nothing.
    if (!where.empty()) {
      return complaints.Failure(kNotFound, where + op.name + ": the result was " +
                                               (op.result == Result::Text     ? "an empty text"
                                                : op.result == Result::Window ? "window 0"
                                                                              : "false"));
    }
    return kNotFound;
  }
  return kDone;
}

// The result always holds an error, which is why callers dereference it at once.
std::optional<UsageError> ScriptError(const std::string& message) {
  return UsageError{"run: " + message, "run"};
}

int RunScript(const Table& table, const std::u16string& file, const Options& options, Boxes& boxes,
              Io& io, Complaints& complaints) {
  const bool fromStandardInput = file == u"-";
  const auto bytes = fromStandardInput ? io.readStandardInput() : io.readFile(file);
  const std::string named = fromStandardInput ? "standard input" : Quoted(file);
  if (bytes && bytes->size() > file_rules::kReadLimit) {
    return complaints.Usage(
        *ScriptError("cannot read the script " + named + ": " + file_rules::ReadLimitProblem()));
  }
  if (!bytes) {
    return complaints.Usage(
        *ScriptError("cannot read the script " + named +
                     (fromStandardInput ? std::string() : ": " + UnreadableBecause(file))));
  }
  const auto text = DecodeText(*bytes);
  if (!text) {
    return complaints.Usage(*ScriptError("the script " + named +
                                         " is not UTF-8 text (nor UTF-16 with a byte order mark)"));
  }
  TextSources sources{io, {}, !fromStandardInput};
  if (!fromStandardInput) {
    try {
      sources.folder = std::filesystem::path(file).parent_path();
    } catch (const std::exception&) {
      sources.folder.clear();
    }
  }
  // Every line is checked before the first runs, so a mistake late in a
  // script does not leave its first lines done.
  std::vector<std::pair<std::size_t, Prepared>> calls;
  std::size_t number = 0;
  const std::u16string& rest = *text;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find(u'\n', start);
    if (end == std::u16string::npos) end = rest.size();
    std::u16string line = rest.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(u" \t");
    if (first == std::u16string::npos || line[first] == u'#') continue;
    const std::string at = "line " + std::to_string(number) + ": ";
    auto words = SplitCommandLine(line);
    if (!words) return complaints.Usage(*ScriptError(at + "a double quote is not closed"));
    Prepared prepared;
    if (auto error = Prepare(table, *words, sources, prepared)) {
      error->message = "run: " + at + error->message;
      return complaints.Usage(*error);
    }
    calls.emplace_back(number, std::move(prepared));
  }
  // So is the client, when any line needs it: a script that would stop
  // half done for want of it does not start.
  for (const auto& [lineNumber, call] : calls) {
    if (call.op->needs == Needs::Client && !ClientRunning()) {
      return complaints.Failure(kNoClient, "line " + std::to_string(lineNumber) + ": " +
                                               call.op->name +
                                               " needs the client, and no client frame "
                                               "window is open; nothing was run");
    }
  }
  // Without --keep-going the first line that is not done ends the run;
  // with it every line runs, and the status is the first line's that was
  // not done.
  int first = kDone;
  for (auto& [lineNumber, call] : calls) {
    const int status = RunPrepared(call, options, boxes, io, complaints,
                                   "line " + std::to_string(lineNumber) + ": ");
    if (status == kDone) continue;
    if (!options.keepGoing) return status;
    if (first == kDone) first = status;
  }
  return first;
}

bool AsksForUsage(const std::u16string& a) { return a == u"--help" || a == u"-h" || a == u"/?"; }

}  // namespace

std::string Usage() {
  return "usage: tolvenar [OPTION...] OPERATION [ARGUMENT...]\n"
         "       tolvenar [OPTION...] run FILE      (FILE -: standard input)\n"
         "       tolvenar [--json] help [OPERATION | run | tree | watch]\n"
         "       tolvenar [--json] tree [--redact] [--save FILE] [--why] [--all] [WINDOW | --at X,Y]\n"
         "       tolvenar [--json] watch [SECONDS]\n"
         "       tolvenar [--json] why [LOCATOR]\n"
         "       tolvenar [--json] --version | --help\n"
         "options: --wait-limit SECONDS  --json  --trace  --status  --keep-going\n";
}

std::string UsageHint() {
  return "Try 'tolvenar --help' for the usage, 'tolvenar help OPERATION' for one "
         "operation.\n";
}

std::optional<std::string> ReadWholeFile(const std::u16string& path) {
  return ReadBoundedFile(path);
}

int Main(const Table& table, const std::vector<std::u16string>& args, Io& io, Boxes* given) {
  Options options;
  // --json shapes what the other options say too, wherever it stands
  // among them.
  options.json = JsonRequested(args);
  Complaints complaints(io, options.json);
  bool version = false, usage = false;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::u16string& a = args[i];
    if (a == u"--json") {
      options.json = true;
    } else if (a == u"--trace") {
      options.trace = true;
    } else if (a == u"--status") {
      options.status = true;
    } else if (a == u"--keep-going") {
      options.keepGoing = true;
    } else if (a == u"--version") {
      version = true;
    } else if (AsksForUsage(a)) {
      usage = true;
    } else if (a == u"--wait-limit") {
      if (i + 1 >= args.size()) {
        return complaints.Usage({"--wait-limit needs a number of seconds"});
      }
      const std::u16string& seconds = args[++i];
      const auto milliseconds = ParseSeconds(Utf8(seconds), INT32_MAX);
      if (!milliseconds) {
        return complaints.Usage(
            {"--wait-limit takes seconds from 0 (for ever) to 2147483, "
             "written as 5 or 0.5, not " +
             Quoted(seconds)});
      }
      tolvenar::SetWaitLimit(static_cast<std::int32_t>(*milliseconds));
    } else if (!a.empty() && a[0] == u'-' && a.size() > 1 && (a[1] < u'0' || a[1] > u'9')) {
      return complaints.Usage({"unknown option " + Quoted(a)});
    } else {
      break;
    }
  }
  if (usage) {
    io.out(options.json ? "{\"usage\": " + JsonString(UsageText()) + "}\n" : UsageText());
    return kDone;
  }
  if (version) {
    io.out(options.json
               ? std::string("{\"program\": \"tolvenar\", \"version\": \"") + kVersion + "\"}\n"
               : std::string("tolvenar ") + kVersion + "\n");
    return kDone;
  }
  if (i >= args.size()) return complaints.Usage({"no operation given"});
  const std::vector<std::u16string> words(args.begin() + static_cast<std::ptrdiff_t>(i),
                                          args.end());
  const std::string command = LowerAscii(Utf8(words[0]));
  if (command == "help") {
    if (words.size() == 1) {
      io.out(options.json ? HelpJson(table) : HelpText(table));
      return kDone;
    }
    if (words.size() > 2) return complaints.Usage({"help takes at most one operation", "help"});
    if (const auto text = CommandHelp(LowerAscii(Utf8(words[1])))) {
      io.out(options.json ? "{\"name\": " + JsonString(LowerAscii(Utf8(words[1]))) +
                                ", \"help\": " + JsonString(*text) + "}\n"
                          : *text);
      return kDone;
    }
    const Operation* op = table.Find(words[1]);
    if (op == nullptr) {
      auto error = UnknownOperation(table, words[1]);
      error->message = "help: " + error->message;
      return complaints.Usage(*error);
    }
    io.out(options.json ? HelpEntryJson(table, *op) : HelpEntry(table, *op));
    return kDone;
  }
  if (command == "tree") return Tree(table, words, options.json, options.trace, io);
  if (command == "watch") return Watch(words, options.json, io);
  if (command == "why") return Why(words, options.json, options.trace, io);
  Boxes own;
  Boxes& boxes = given != nullptr ? *given : own;
  if (command == "run") {
    if (words.size() != 2) {
      return complaints.Usage({"run takes one script file (- for standard input)", "run"});
    }
    return RunScript(table, words[1], options, boxes, io, complaints);
  }
  Prepared prepared;
  TextSources sources{io, {}, true};
  if (auto error = Prepare(table, words, sources, prepared)) return complaints.Usage(*error);
  return RunPrepared(prepared, options, boxes, io, complaints, "");
}

// Suggests at most three names, nearest first. A name that contains the typed text counts as
// distance 1, however much longer it is.
std::vector<std::string> ClosestNames(const Table& table, const std::string& name) {
  std::vector<std::pair<std::size_t, std::string>> scored;
  const std::string lower = LowerAscii(name);
  // Allows two differences for short names and a third of the length for longer ones: 5 letters
  // allow 2, 12 letters allow 4.
  const std::size_t farthest = std::max<std::size_t>(2, lower.size() / 3);
  for (const Operation& op : table.operations) {
    const std::string candidate = op.name;
    const std::string lowerCandidate = LowerAscii(candidate);
    // An empty text is found inside any name, so without the first test it would match the whole
    // table.
    const bool inside = !lower.empty() && lowerCandidate.find(lower) != std::string::npos;
    // Names differing in length by more than the distance allowed are not
    // close, and a long name must not cost its length times the table.
    const std::size_t apart = lower.size() > candidate.size() ? lower.size() - candidate.size()
                                                              : candidate.size() - lower.size();
    if (!inside && apart > farthest) continue;
    const std::size_t d = inside ? 1 : Distance(lower, candidate);
    if (d <= farthest) scored.emplace_back(d, candidate);
  }
  // A stable sort keeps names of equal distance in the table's order, so the suggestions do not
  // vary.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (std::size_t n = 0; n < scored.size() && n < 3; ++n) names.push_back(scored[n].second);
  return names;
}

// Gives code outside this file the same complaint format, since UsageComplaint is local to it.
int ReportUsage(Io& io, bool json, const std::string& message, const std::string& topic) {
  return UsageComplaint(io, json, message, topic);
}

int ReportFailure(Io& io, bool json, int status, const std::string& message) {
  return Complaints(io, json).Failure(status, message);
}

bool JsonRequested(const std::vector<std::u16string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::u16string& a = args[i];
    if (a == u"--json") return true;
    if (a == u"--wait-limit" || a == u"--practice" || a == u"--practice-snapshot") ++i;
    else if (a.empty() || (a[0] != u'-' && a != u"/?")) break;
  }
  return false;
}

}  // namespace frontend
