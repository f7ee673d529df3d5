#include "frontend/file_reading.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/file_rules.h"

namespace frontend {

std::optional<std::string> ReadBoundedFile(const std::u16string& path) {
  try {
    if (file_rules::NamesDevice(path)) return std::nullopt;
    const std::filesystem::path file(path);
    // A folder opens as a stream on some systems and then fails to read.
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    std::vector<char> chunk(64 * 1024);
    while (in) {
      in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      const auto count = static_cast<std::size_t>(in.gcount());
      if (bytes.size() + count > file_rules::kReadLimit) return std::nullopt;
      bytes.append(chunk.data(), count);
    }
    if (in.bad()) return std::nullopt;
    return bytes;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string UnreadableBecause(const std::u16string& path) {
  try {
    if (file_rules::NamesDevice(path)) return file_rules::DeviceProblem(path);
    const std::filesystem::path file(path);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error) return error.message();
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (!std::filesystem::is_regular_file(status)) return file_rules::ReadLimitProblem();
    const auto size = std::filesystem::file_size(file, error);
    if (!error && size > file_rules::kReadLimit) return file_rules::ReadLimitProblem();
    return "it could not be read";
  } catch (const std::exception&) {
    return "it could not be read";
  }
}

}  // namespace frontend
