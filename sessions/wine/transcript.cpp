// Reading the practice client's transcript file as it grows.
#include "sessions/wine/transcript.h"

#include <fstream>

#include "sessions/wine/driver.h"

namespace driver {

std::vector<practice::TranscriptEntry> ReadTranscript(const std::string& path) {
  std::vector<practice::TranscriptEntry> entries;
  std::ifstream file(path, std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    practice::TranscriptEntry entry;
    // A line still being written has no newline yet: getline gives it at
    // the end of the file; it parses only once it is whole.
    if (!file.eof() && practice::ParseEntry(line, entry)) entries.push_back(entry);
  }
  return entries;
}

bool WaitForEntries(const std::string& path, std::size_t count, Milliseconds timeoutMs) {
  const auto end = Clock() + timeoutMs;
  for (;;) {
    if (ReadTranscript(path).size() >= count) return true;
    if (Clock() >= end) return false;
    SleepMs(50);
  }
}

}  // namespace driver
