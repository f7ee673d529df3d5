// The practice client's transcript as the shared sessions hold it: one
// "kind|what it concerns|text" line an entry.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "practice-client/practice_client.h"
#include "sessions/library_scenarios.h"

namespace tolvenar::testing {

// The lines from the index'th entry on.
inline std::vector<std::string> TranscriptLines(std::size_t from = 0) {
  std::vector<std::string> lines;
  const auto& transcript = practice::Transcript();
  for (std::size_t i = from; i < transcript.size(); ++i) {
    lines.push_back(library_scenarios::Line(transcript[i]));
  }
  return lines;
}

}  // namespace tolvenar::testing
