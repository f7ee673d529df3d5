// The front end against the practice client on the simulated desktop (the
// Linux build's --practice): a fresh desktop, the client started with the
// named scenario on a thread of its own, the command run in virtual time,
// then the client's transcript printed after "--- transcript", one entry a
// line: kind, what it concerns and the text, separated by tabs.
#pragma once

#include <string>
#include <vector>

#include "frontend/command.h"

namespace frontend {

int RunPractice(const std::string& scenario, const std::vector<std::u16string>& args, Io& io,
                const Table& table = Library());
// The same with the client rebuilt from a snapshot file (`tree --save`);
// status 2 with the problem named when the file is not a valid snapshot,
// and then no window is made.
int RunPracticeSnapshot(const std::u16string& path, const std::vector<std::u16string>& args, Io& io,
                        const Table& table = Library());

}  // namespace frontend
