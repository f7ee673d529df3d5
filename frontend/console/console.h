// What the console program takes from the system it runs on: its
// arguments in full Unicode, its output streams, and (on the Linux build)
// the practice client on the simulated desktop.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/command.h"

namespace console {

// The program's arguments after its name; nullopt when they cannot be read
// as Unicode.
std::optional<std::vector<std::u16string>> Arguments(int argc, char** argv);
void WriteOut(const std::string& utf8);
void WriteErr(const std::string& utf8);
// Standard input's bytes as they are (no text-mode translation, no end
// at a Ctrl+Z byte); nullopt when it cannot be read.
std::optional<std::string> ReadStandardInput();
bool ErrIsConsole();

// With `--practice SCENARIO` (Linux build only): runs the front end
// against the practice client, in virtual time, and prints its transcript
// afterwards. nullopt when the option is not given.
std::optional<int> RunWithPractice(std::vector<std::u16string>& args, frontend::Io& io);

}  // namespace console
