// The console front end: the command line and script runner over the
// operation table, written once for tolvenar.exe and the Linux build.
//
//   tolvenar [OPTION...] OPERATION [ARGUMENT...]
//   tolvenar [OPTION...] run FILE
//   tolvenar [--json] help [OPERATION | run | tree | watch]
//   tolvenar [--json] tree [--json] [--redact] [--save FILE] [WINDOW | --at X,Y]
//   tolvenar [--json] --version | --help
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/outcome.h"
#include "frontend/table.h"

namespace frontend {

// Exit statuses: one for each outcome of a call, and 2 for a command line
// that runs nothing. `tolvenar help` and the user guide print this table.
constexpr int kDone = 0;
constexpr int kTimedOut = 1;
constexpr int kUsage = 2;
constexpr int kNoClient = 3;
constexpr int kNotFound = 4;  // also, under --status, a false flag or an empty text
constexpr int kClientSaidNo = 5;
constexpr int kNotWritten = 6;
constexpr int kClientGone = 7;
constexpr int kFileError = 8;
constexpr int kBusy = 9;
constexpr int kFailed = 10;

// The exit status of an outcome.
int ExitStatusOf(tolvenar::Outcome outcome);
// The table of exit statuses, as help prints it.
std::string ExitStatusTable();

// Where the front end's words go and where its files come from.
struct Io {
  std::function<void(const std::string& utf8)> out;
  std::function<void(const std::string& utf8)> err;
  // A file's bytes, nullopt when it cannot be read.
  std::function<std::optional<std::string>(const std::u16string& path)> readFile;
  // Standard input's bytes, nullopt when it cannot be read. A reader may
  // stop one byte past the read limit: the input is refused then.
  std::function<std::optional<std::string>()> readStandardInput;
  // Told when an operation starts and ends (for a progress line).
  std::function<void(const Operation&)> started;
  std::function<void()> finished;
};

// A file's bytes with the standard library; nullopt for a folder or a
// file that cannot be read.
std::optional<std::string> ReadWholeFile(const std::u16string& path);

class Boxes;
// `boxes`: the hidden controls to use; by default Main makes its own.
int Main(const Table& table, const std::vector<std::u16string>& args, Io& io,
         Boxes* boxes = nullptr);

// Help, built from the table.
std::string Usage();      // the synopsis
std::string UsageText();  // --help: the synopsis with the options explained
std::string UsageHint();  // the line under a usage error that names no operation
// A usage error on standard error: the problem and where help is (under
// --json one object). `topic` names the help entry, or is empty.
int ReportUsage(Io& io, bool json, const std::string& message, const std::string& topic);
// A command that could not run on standard error, "tolvenar: MESSAGE" or
// under --json one object with the status; gives the status back.
int ReportFailure(Io& io, bool json, int status, const std::string& message);
// Whether --json stands among the options before the command.
bool JsonRequested(const std::vector<std::u16string>& args);
std::string HelpText(const Table& table);
std::string HelpEntry(const Table& table, const Operation& operation);
// `help run`, `help tree` and `help help`; nullopt for any other name.
std::optional<std::string> CommandHelp(const std::string& lowerCaseName);
// The same under --json: one object.
std::string HelpJson(const Table& table);
std::string HelpEntryJson(const Table& table, const Operation& operation);
// Up to three names close to a mistyped one.
std::vector<std::string> ClosestNames(const Table& table, const std::string& name);

// `tree [--json] [--redact] [--save FILE] [WINDOW | --at X,Y]`: the
// client's window tree (or one window's subtree) with each window's
// properties and the windows the locators take marked; `words` begins
// with "tree".
// With `trace`, every call the inspector makes goes to the error output.
int Tree(const Table& table, const std::vector<std::u16string>& words, bool json, bool trace,
         Io& io);
// `watch [SECONDS]`: the client's windows as they come, go, show, hide and
// change caption, until the time has passed (or for ever).
int Watch(const std::vector<std::u16string>& words, bool json, Io& io);
// `why [LOCATOR]`: each candidate a locator walks and the first test it failed.
int Why(const std::vector<std::u16string>& words, bool json, bool trace, Io& io);

}  // namespace frontend
