// How the simulated desktop's file routines name host files: ANSI paths
// through UTF-16, letters compared without regard to case as Windows
// compares names (the code page's accented letters included), and a name
// that differs in case from the one on disk taken for that file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace win::sim::detail {

// A letter of the code page (ASCII, Latin-1, and the few others
// Windows-1252 holds) in lower case; any other unit unchanged.
char16_t FoldCase(char16_t c);
bool SameIgnoringCase(const std::u16string& a, const std::u16string& b);
// Both texts in the code page.
bool SameIgnoringCase(const std::string& a, const std::string& b);

// The host path of an ANSI path, each part that names an existing entry
// only in another case replaced by the entry's own name; the parts after
// the first that names nothing are kept as given.
std::filesystem::path HostPath(const char* ansiPath);

// Whether the full form of an ANSI path is longer than the file routines
// take (259 characters and the terminating NUL).
bool TooLongForTheFileRoutines(const std::filesystem::path& path);

// The Windows error number for a host error number (errno) about a path:
// a missing folder is "path not found", a missing file "file not found".
std::uint32_t WindowsErrorOf(int hostError, const std::filesystem::path& path);

// Whether the host file carries the read-only attribute.
bool IsReadOnlyFile(const std::filesystem::path& path);

}  // namespace win::sim::detail
