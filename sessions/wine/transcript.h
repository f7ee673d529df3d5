// The practice client's transcript file, as a test reads it.
#pragma once

#include <string>
#include <vector>

#include "practice-client/practice_client.h"
#include "sessions/wine/driver.h"

namespace driver {

std::vector<practice::TranscriptEntry> ReadTranscript(const std::string& path);
// Waits (polling every 50 ms) until the transcript holds `count` entries.
bool WaitForEntries(const std::string& path, std::size_t count, Milliseconds timeoutMs);

}  // namespace driver
