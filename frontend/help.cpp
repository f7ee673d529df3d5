// Help, built from the operation table.
#include <string>

#include "frontend/command.h"
#include "frontend/text.h"

namespace frontend {
namespace {

// The words HelpEntry prints for a parameter's type; KindName gives the JSON counterpart, so a new
// Kind needs a case in both. Neither switch has a default, which lets a compiler warn about a
// missing case; until it is added, the kind prints as an empty string.
const char* KindPhrase(Kind kind) {
  switch (kind) {
    case Kind::Text: return "text";
    case Kind::TextRef: return "text, by reference";
    case Kind::Int16: return "16-bit number";
    case Kind::Int16Ref: return "16-bit number, by reference";
    case Kind::Int32: return "32-bit number";
    case Kind::Int32Ref: return "32-bit number, by reference";
    // Worded like a plain Int32: the constant reference brings nothing back, so the user only has
    // a number to give.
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

// Used by Synopsis after the arrow and by HelpEntry on its result line. A flag reads differently
// here than in KindPhrase, since an argument may also be typed as -1 or 0.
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

// Builds the one-line call form, such as "Name a b& -> text" for a row with parameters a and b, b
// by reference, and a text result. HelpText lists it and HelpEntry uses it as its heading.
std::string Synopsis(const Operation& op) {
  std::string line = op.name;
  for (const Param& p : op.params) {
    // Parameters that the user does not type are left out here, while HelpEntry and HelpEntryJson
    // still list them.
    if (!TakesArgument(p.kind)) continue;
    line += std::string(" ") + p.name + (IsByReference(p.kind) ? "&" : "");
  }
  // A row without a result gets no arrow at all, rather than "-> none".
  if (op.result != Result::None) line += std::string(" -> ") + ResultPhrase(op.result);
  return line;
}

// Names for programs reading --json help: the row kinds and results as
// the rows write them.
const char* KindName(Kind kind) {
  // Programs match on these strings, so changing one changes the JSON output's contract, unlike a
  // change of wording in KindPhrase.
  switch (kind) {
    case Kind::Text: return "Text";
    case Kind::TextRef: return "TextRef";
    case Kind::Int16: return "Int16";
    case Kind::Int16Ref: return "Int16Ref";
    case Kind::Int32: return "Int32";
    case Kind::Int32Ref: return "Int32Ref";
    // Reported as Int32, so a reader of the JSON cannot tell the two kinds apart by this name.
    case Kind::Int32ConstRef: return "Int32";
    case Kind::UInt32List: return "UInt32List";
    case Kind::Flag: return "Flag";
    case Kind::Window: return "Window";
    case Kind::FillList: return "FillList";
    case Kind::FillCombo: return "FillCombo";
    case Kind::FillTextBox: return "FillTextBox";
    case Kind::ListIn: return "ListIn";
    case Kind::ComboIn: return "ComboIn";
    case Kind::TextBoxIn: return "TextBoxIn";
    case Kind::Form: return "Form";
  }
  return "";
}

// Goes into the "result" field of HelpEntryJson, where None is written out for an operation that
// returns nothing.
const char* ResultName(Result result) {
  switch (result) {
    case Result::None: return "None";
    case Result::Text: return "Text";
    case Result::Int16: return "Int16";
    case Result::Int32: return "Int32";
    case Result::Flag: return "Flag";
    case Result::Window: return "Window";
  }
  return "";
}

std::string JsonBool(bool value) { return value ? "true" : "false"; }

// Fills text with spaces up to width, or adds two spaces when it is already that long, so the next
// column never touches it. At width 40, a text of 39 gets one space and a text of 40 ends at 42,
// pushing its own line's second column to the right.
std::string Pad(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  else text += "  ";
  return text;
}

// Appended rather than a literal + a temporary: MinGW's GCC 12 warns
// (falsely) of an overlapping copy in that operator.
std::string ExitStatuses() {
  std::string text = "\n";
  text += ExitStatusTable();
  return text;
}

// The Linux build (the simulated desktop; Windows builds have the real
// client) runs against the practice client in this process.
std::string PracticeOptions() {
#if defined(_WIN32)
  return "";
#else
  return "  --practice SCENARIO   (Linux) run against the practice client started\n"
         "                        with SCENARIO on the simulated desktop, in\n"
         "                        virtual time; its transcript follows on standard\n"
         "                        error (under --json one object)\n"
         "  --practice-snapshot FILE  (Linux) the same with the client rebuilt from\n"
         "                        a snapshot that tree --save wrote\n";
#endif
}

}  // namespace

int ExitStatusOf(tolvenar::Outcome outcome) {
  switch (outcome) {
    case tolvenar::Outcome::Done: return kDone;
    case tolvenar::Outcome::NoClient: return kNoClient;
    case tolvenar::Outcome::NotFound: return kNotFound;
    case tolvenar::Outcome::ClientSaidNo: return kClientSaidNo;
    case tolvenar::Outcome::NotWritten: return kNotWritten;
    case tolvenar::Outcome::TimedOut: return kTimedOut;
    case tolvenar::Outcome::ClientGone: return kClientGone;
    case tolvenar::Outcome::FileError: return kFileError;
    case tolvenar::Outcome::Busy: return kBusy;
    case tolvenar::Outcome::Failed: return kFailed;
  }
  return kFailed;
}

std::string ExitStatusTable() {
  std::string table = "exit status:\n";
  // Appended piece by piece: GCC 12 warns falsely on a chain of + here.
  const auto row = [&table](int status, const std::string& name, const std::string& sentence) {
    std::string number = status < 10 ? " " : "";
    number.append(std::to_string(status));
    table.append("  ");
    table.append(Pad(number, 4));
    table.append(Pad(name, 16));
    table.append(sentence);
    table.append("\n");
  };
  for (int status = 0; status <= kFailed; ++status) {
    if (status == kUsage) {
      row(kUsage, "usage", "The command line was not understood; nothing was run.");
      continue;
    }
    for (std::int32_t n = 0; n < tolvenar::kOutcomeCount; ++n) {
      const auto outcome = static_cast<tolvenar::Outcome>(n);
      if (ExitStatusOf(outcome) != status) continue;
      row(status, tolvenar::OutcomeName(outcome), tolvenar::OutcomeSentence(outcome));
      if (status == kNotFound) {
        table +=
            std::string(22, ' ') + "Under --status also a false flag, an empty text or window 0.\n";
      }
    }
  }
  return table;
}

std::string UsageText() {
  return Usage() +
         "\n"
         "  --wait-limit SECONDS  how long any wait for the client may last: a\n"
         "                        decimal number such as 5 or 0.5; 0 for ever;\n"
         "                        60 by default\n"
         "  --json                results, help and errors as JSON, one object a line\n"
         "  --trace               every window-system call to standard error\n"
         "  --status              exit 4 when the result is false, an empty text or\n"
         "                        window 0\n"
         "  --keep-going          run: go on past a line that was not done\n"
         "  --help, -h, /?        this text; --version the program's version\n" +
         PracticeOptions() + ExitStatuses() +
         "\n`tolvenar help` lists every operation, `tolvenar help OPERATION` one,\n"
         "`tolvenar help run` scripts, `tolvenar help tree` the window tree,\n"
         "`tolvenar help watch` watching it change and `tolvenar help why` why a\n"
         "locator takes the window it takes.\n";
}

std::optional<std::string> CommandHelp(const std::string& name) {
  if (name == "run") {
    return std::string(
        "run FILE\n"
        "  Runs a script: one operation a line, written as on the command line\n"
        "  after `tolvenar` (double quotes group, \\\" is a quote); blank lines and\n"
        "  lines beginning with # are skipped. FILE - reads the script from\n"
        "  standard input. The script is UTF-8, or UTF-16 with a byte order mark.\n"
        "  Every line is checked before the first runs: a mistake anywhere runs\n"
        "  nothing. Running stops at the first line that was not done (with\n"
        "  --status also at a false or empty result), with that line's exit\n"
        "  status; standard error names the line and what became of it. With\n"
        "  --keep-going every line runs, and the status is that of the first\n"
        "  line that was not done.\n"
        "  A relative @PATH is read from the script's folder; other file names\n"
        "  go to the library as they are, from the current folder. @- reads\n"
        "  standard input once, and not in a script read from it.\n"
        "  A script can do whatever its lines can: SaveList writes any file,\n"
        "  @PATH reads any file, SendMail sends what it read. Run only scripts\n"
        "  you trust.\n");
  }
  if (name == "tree") {
    return std::string(
        "tree [--json] [--redact] [--save FILE] [--why] [--all] [--paths] [WINDOW | --at X,Y]\n"
        "  Prints the client's window tree, one window a line (handle in hex,\n"
        "  class and caption, children indented, in child order) with its\n"
        "  properties below it, and marks each window a locator of the library\n"
        "  takes, for a client whose windows differ from what the library\n"
        "  expects; a top-level window's owner on its properties' line.\n"
        "  WINDOW: one window's subtree, by handle or path; --at X,Y: the client's window\n"
        "  under a point (--at cursor: under the mouse pointer); --all: the\n"
        "  client's hidden top-level windows too; --json: one object a window, children nested;\n"
        "  --save FILE: the whole tree as a snapshot that practice-client.exe\n"
        "  --snapshot FILE replays; --redact: every text but class names\n"
        "  replaced by placeholders; --why: below the tree, what `why` says;\n"
        "  --paths: each window's path, which finds it again wherever a window\n"
        "  is taken: CLASS \"CAPTION\" steps from the top-level window down,\n"
        "  joined by \" / \", with #N where siblings share class and caption.\n"
        "  Exits 3 without a client frame window, 4 for a path that matches none.\n");
  }
  if (name == "why") {
    return std::string(
        "why [LOCATOR | OPERATION]\n"
        "  For each locator (or the one named: FindChatRoom, GetScreenName,\n"
        "  FindImWindow, FindMailComposer, FindOpenMail, FindMailbox,\n"
        "  FindMemberWindow), the client windows it walks in its order, the\n"
        "  first test of its signature each failed, and the one it took. The\n"
        "  tests are the locator's own. Under --json one object a locator.\n"
        "  For an operation that takes the window its click opens\n"
        "  (ClickMemberCheckbox, SendIm, CheckImAvailable, SendMail, ForwardMail,\n"
        "  GetMemberProfile, SetMailPreferences, CheckParentalControls): the\n"
        "  tests that window must pass, and for each window open now the first\n"
        "  it fails, or that it is the member's (open before the click).\n"
        "  Exits 3 without a client frame window.\n");
  }
  if (name == "watch") {
    return std::string(
        "watch [SECONDS]\n"
        "  Prints the client's windows as they are created, destroyed, shown\n"
        "  and hidden and as their captions change, one line each with the\n"
        "  time since the watch began, until SECONDS have passed or it is\n"
        "  interrupted (Ctrl+C). Where the window system reports a change it\n"
        "  is seen at once; the rest (under Wine all but a creation) within a\n"
        "  tenth of a second. Under --json one object a line.\n");
  }
  if (name == "help") {
    return std::string(
        "help [OPERATION | run | tree | watch | why]\n"
        "  Without a name lists every operation by area; with one explains it.\n"
        "  Under --json the same as one object.\n");
  }
  return std::nullopt;
}

std::string HelpEntryJson(const Table& table, const Operation& op) {
  const Area* area = table.AreaOf(op);
  std::string json = "{\"name\": " + JsonString(std::string(op.name)) +
                     ", \"area\": " + JsonString(std::string(area ? area->title : op.area)) +
                     ", \"summary\": " + JsonString(std::string(op.summary)) + ", \"arguments\": [";
  bool first = true;
  for (const Param& p : op.params) {
    json += std::string(first ? "" : ", ") + "{\"name\": " + JsonString(std::string(p.name)) +
            ", \"kind\": \"" + KindName(p.kind) +
            "\", \"typed\": " + JsonBool(TakesArgument(p.kind)) +
            ", \"byReference\": " + JsonBool(IsByReference(p.kind)) +
            ", \"what\": " + JsonString(std::string(p.what)) + "}";
    first = false;
  }
  json += std::string("], \"result\": \"") + ResultName(op.result) +
          "\", \"needsClient\": " + JsonBool(op.needs == Needs::Client) +
          ", \"libraryOnly\": " + JsonBool(op.invoke == nullptr) + "}\n";
  return json;
}

// Puts the usage text and all operations into one object on one line, in table order and not
// grouped by area as HelpText does.
std::string HelpJson(const Table& table) {
  std::string json = "{\"usage\": " + JsonString(UsageText()) + ", \"operations\": [";
  bool first = true;
  for (const Operation& op : table.operations) {
    std::string entry = HelpEntryJson(table, op);
    // Left in, it would break the object over several lines, against the rule of one object a
    // line.
    entry.pop_back();  // its line end
    json += (first ? "" : ", ") + entry;
    first = false;
  }
  return json + "]}\n";
}

// Lists the operations under their area's title: areas in the table's order, and within each the
// operations in theirs. Each area goes through the whole operation list again, so the rows of one
// area need not stand together.
std::string HelpText(const Table& table) {
  std::string text =
      "tolvenar runs any operation of the Tolvenar library against the\n"
      "running client. Operation names are matched without regard to case;\n"
      "a text argument @PATH is read from that file (UTF-8, or UTF-16 with a\n"
      "byte order mark), @- from standard input, @@... is a text beginning\n"
      "with @; NAME& is passed by reference (--json shows it after the call).\n"
      "`tolvenar help OPERATION` gives one entry; `tolvenar --help` explains\n"
      "the options, `tolvenar help run` scripts.\n\n" +
      Usage() + ExitStatuses();
  for (const Area& area : table.areas) {
    text += std::string("\n") + area.title + "\n";
    for (const Operation& op : table.operations) {
      // The std::string makes this a comparison of characters; two plain C strings would be
      // compared by address. A row is listed only if its area equals some area's key.
      if (std::string(op.area) != area.key) continue;
      std::string summary = op.summary;
      if (op.invoke == nullptr) summary += " (library only)";
      // A synopsis of 30 characters gets 10 spaces, so summaries line up after the two-space
      // indent and 40 columns; a longer one moves only its own summary.
      text += "  " + Pad(Synopsis(op), 40) + summary + "\n";
    }
  }
  return text;
}

std::string HelpEntry(const Table& table, const Operation& op) {
  std::string text = Synopsis(op) + "\n  " + op.summary + "\n";
  if (const Area* area = table.AreaOf(op)) text += std::string("  Area: ") + area->title + "\n";
  if (op.invoke == nullptr) {
    text +=
        "  Library only: it moves the caller's own forms, so it is run from a\n"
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
  // A library-only operation has no export to name.
  if (op.invoke != nullptr) {
    text += std::string("  DLL: Tolvenar") + op.name + " in tolvenar.h\n";
  }
  return text;
}

}  // namespace frontend
