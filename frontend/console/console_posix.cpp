// The console's edges on the Linux build: UTF-8 arguments and streams.
#include <unistd.h>

#include <cstdio>

#include "frontend/console/console.h"
#include "frontend/text.h"
#include "platform/file_rules.h"

namespace console {

// Turns UTF-8 arguments into UTF-16 and passes stream bytes through C stdio unchanged; one
// argument that fails to convert discards the whole list.
std::optional<std::vector<std::u16string>> Arguments(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    auto arg = frontend::FromUtf8(argv[i]);
    if (!arg) return std::nullopt;
    args.push_back(std::move(*arg));
  }
  return args;
}

void WriteOut(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  // A piped stdout is fully buffered, so without this the text would wait there.
  std::fflush(stdout);
}

void WriteErr(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

std::optional<std::string> ReadStandardInput() {
  std::string bytes;
  char buffer[65536];
  // One byte past the read limit is enough to refuse the input.
  while (bytes.size() <= file_rules::kReadLimit) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
    bytes.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(stdin)) return std::nullopt;
  return bytes;
}

bool ErrIsConsole() { return isatty(2) != 0; }

}  // namespace console
