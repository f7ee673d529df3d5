// How the files area hands a path to the file system.
#pragma once

#include <string>

namespace tolvenar::files_internal {

// The path in the ANSI code page. False for the empty path, and for a path
// that the code page cannot name (a character it lacks, or a NUL, which
// would name another file).
bool ToAnsiPath(const std::u16string& path, std::string& ansiPath);

}  // namespace tolvenar::files_internal
