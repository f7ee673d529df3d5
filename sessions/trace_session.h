// One library session whose trace is held against the same lines on both
// backends: every seam call the library makes, lookups and memory reads
// included, described as `tolvenar --trace` prints it.
#pragma once

#include <string>
#include <vector>

namespace trace_session {

// The practice client's scenario the session runs against.
inline constexpr char kClient[] = "chat-members";
inline constexpr char kScreenName[] = "Jo";

// Runs the session and gives its trace. Handles are never part of a line;
// the addresses of memory reads, which differ from process to process,
// are written as "@".
std::vector<std::string> Run();

// The lines both backends must give.
std::vector<std::string> Expected();

}  // namespace trace_session
