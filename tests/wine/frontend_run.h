// Running tolvenar.exe (or another console program of the build) as a
// user's shell does, with its output captured.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace driver {

struct ConsoleRun {
  int status = -1;
  std::string out;
  std::string err;
  // For RunConsoleWhile: how long the program ran on after `meanwhile`.
  unsigned msAfterMeanwhile = 0;
};

// Runs PROGRAM (beside this one) with UTF-8 arguments quoted as Windows
// programs read them; ends it after timeoutMs.
ConsoleRun RunConsole(const std::string& program, const std::vector<std::string>& args,
                      unsigned timeoutMs = 30'000);
// The same with standard input reading these bytes.
ConsoleRun RunConsole(const std::string& program, const std::vector<std::string>& args,
                      const std::string& standardInput, unsigned timeoutMs = 30'000);

// The same, calling `meanwhile` once the program has started; the run
// tells how long the program went on after it returned.
ConsoleRun RunConsoleWhile(const std::string& program, const std::vector<std::string>& args,
                           const std::function<void()>& meanwhile, unsigned timeoutMs = 30'000);

// Ends the process of the window at once, as a crash would, and waits
// until it has gone.
void EndProcessOf(std::uintptr_t window);

// An argument quoted so that a Windows command line gives it back whole.
std::string QuoteArgument(const std::string& arg);

}  // namespace driver
