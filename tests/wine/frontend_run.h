// Running tolvenar.exe (or another console program of the build) as a
// user's shell does, with its output captured.
#pragma once

#include <string>
#include <vector>

namespace driver {

struct ConsoleRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs PROGRAM (beside this one) with UTF-8 arguments quoted as Windows
// programs read them; ends it after timeoutMs.
ConsoleRun RunConsole(const std::string& program, const std::vector<std::string>& args,
                      unsigned timeoutMs = 30'000);
// The same with standard input reading these bytes.
ConsoleRun RunConsole(const std::string& program, const std::vector<std::string>& args,
                      const std::string& standardInput, unsigned timeoutMs = 30'000);

// An argument quoted so that a Windows command line gives it back whole.
std::string QuoteArgument(const std::string& arg);

}  // namespace driver
