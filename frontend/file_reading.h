// How the console reads the files it is given (scripts, @PATH texts): whole,
// within the one read limit, and never a device.
#pragma once

#include <optional>
#include <string>

namespace frontend {

// The file's bytes; nullopt for a device's name, a folder, a file that
// cannot be read or one that holds more than the read limit.
std::optional<std::string> ReadBoundedFile(const std::u16string& path);

// Why ReadBoundedFile gives nothing for the path, in words for a message:
// "\"COM1\" is the name of a device ...", "it holds more than 64 MB ...",
// the system's reason.
std::string UnreadableBecause(const std::u16string& path);

}  // namespace frontend
