// What every file Tolvenar reads or names keeps to, in one place: the most
// a read takes, and the device names that are never files.
#pragma once

#include <cstdint>
#include <string>

namespace file_rules {

// The most bytes one file read takes, as the window reads have theirs: far
// above any real list, text, script or settings file, and far below what
// would exhaust the memory of a 32-bit program. A file that holds more (or
// a device that never ends) is refused, not read in part.
constexpr std::uint64_t kReadLimit = 64ull * 1024 * 1024;
// The refusal, for a message: "... holds more than 64 MB, the most ...".
std::string ReadLimitProblem();

// Whether the path's last part is a name Windows keeps for a device (CON,
// PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, also with the superscript
// digits 1 to 3), in any case, with any extension, in any folder, or
// whether the path is in the system's device namespace ("\\.\PIPE\x",
// "\\?\GLOBALROOT\..."; "\\?\C:\..." is a file): opening one opens the
// device, which may never answer or never end.
bool NamesDevice(const std::u16string& path);
// The refusal, for a message: "\"COM1\" is the name of a device ...".
std::string DeviceProblem(const std::u16string& path);

}  // namespace file_rules
