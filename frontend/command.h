// The console front end: the command line and script runner over the
// operation table, written once for tolvenar.exe and the Linux build.
//
//   tolvenar [--wait-limit SECONDS] [--json] [--trace] OPERATION [ARGUMENT...]
//   tolvenar [--wait-limit SECONDS] [--json] [--trace] run FILE
//   tolvenar help [OPERATION]
//   tolvenar [--json] tree [--json] [--redact] [--save FILE] [WINDOW | --at X,Y]
//   tolvenar --version
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/table.h"

namespace frontend {

// Exit statuses.
constexpr int kDone = 0;
constexpr int kTimedOut = 1;
constexpr int kUsage = 2;
constexpr int kNoClient = 3;

// Where the front end's words go and where its files come from.
struct Io {
  std::function<void(const std::string& utf8)> out;
  std::function<void(const std::string& utf8)> err;
  // A file's bytes, nullopt when it cannot be read.
  std::function<std::optional<std::string>(const std::u16string& path)> readFile;
  std::function<std::optional<std::string>()> readStandardInput;
  // Told when an operation starts and ends (for a progress line).
  std::function<void(const Operation&)> started;
  std::function<void()> finished;
};

// Reading files and standard input with the standard library.
std::optional<std::string> ReadWholeFile(const std::u16string& path);
std::optional<std::string> ReadWholeStandardInput();

class Boxes;
// `boxes`: the hidden controls to use; by default Main makes its own.
int Main(const Table& table, const std::vector<std::u16string>& args, Io& io,
         Boxes* boxes = nullptr);

// Help, built from the table.
std::string Usage();
std::string HelpText(const Table& table);
std::string HelpEntry(const Table& table, const Operation& operation);
// Up to three names close to a mistyped one.
std::vector<std::string> ClosestNames(const Table& table, const std::string& name);

// `tree [--json] [--redact] [--save FILE] [WINDOW | --at X,Y]`: the
// client's window tree (or one window's subtree) with each window's
// properties and the windows the locators take marked; `words` begins
// with "tree".
int Tree(const Table& table, const std::vector<std::u16string>& words, bool json, Io& io);

}  // namespace frontend
