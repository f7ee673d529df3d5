// What the soak counts of its programs: handles, USER and GDI
// objects. The Windows headers stay in soak_process.cpp (the seam defines
// the same names).
#pragma once

#include <cstdint>
#include <string>

#include "sessions/wine/driver.h"

namespace soak {

// handles: GetProcessHandleCount, or when that fails (Wine, for another
// process) the system's handle list; user, gdi: GetGuiResources (Wine
// answers 0); windows: the program's windows, counted by walking them.
struct Counts {
  std::uint32_t handles = 0, user = 0, gdi = 0, windows = 0;
  bool operator==(const Counts&) const = default;
};
std::string Describe(const Counts& counts);

// The counts of a process that driver::Process started; all 0 when none runs.
Counts CountsOf(const driver::Process& program);

}  // namespace soak
