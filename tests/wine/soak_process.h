// The soak's programs, with what it counts of them: handles, USER and GDI
// objects. The Windows headers stay in soak_process.cpp (the seam defines
// the same names).
#pragma once

#include <cstdint>
#include <string>

namespace soak {

// handles: GetProcessHandleCount, or when that fails (Wine, for another
// process) the system's handle list; user, gdi: GetGuiResources (Wine
// answers 0); windows: the program's windows, counted by walking them.
struct Counts {
  std::uint32_t handles = 0, user = 0, gdi = 0, windows = 0;
  bool operator==(const Counts&) const = default;
};
std::string Describe(const Counts& counts);

std::uint64_t NowMs();

class Program {
 public:
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() { End(); }
  // With an output file, the program's output and errors go there.
  bool Start(const std::string& commandLine, const std::string& outputFile = {});
  bool Running() const;
  bool WaitForExit(std::uint32_t ms);
  void Kill();  // and waits for it to go
  void End();   // kills it if it runs, and lets its handle go
  Counts CountsNow() const;

 private:
  void* process_ = nullptr;
};

}  // namespace soak
