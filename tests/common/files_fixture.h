// A folder of its own for each files test, and reading and writing the
// bytes of its files. Runs on both backends: paths come from the standard
// library, so they are host paths on the simulated desktop and Windows
// paths under Windows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/ansi.h"
#include "platform/win.h"
#include "tests/support/form.h"

#if defined(_WIN32)
extern "C" __attribute__((stdcall)) void* GetModuleHandleA(const char* name);
extern "C" __attribute__((stdcall)) void* GetProcAddress(void* module, const char* name);
#endif

namespace tolvenar::testing {

namespace fs = std::filesystem;

// Whether the Windows build runs under Wine, whose rules differ from
// Windows' in a few cases; the simulated desktop follows Windows. A case
// marked Windows-only is skipped under Wine.
inline bool UnderWine() {
#if defined(_WIN32)
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
#else
  return false;
#endif
}

inline std::string UniqueName(const std::string& stem) {
  std::random_device seed;
  std::mt19937_64 random(seed() ^ static_cast<std::uint64_t>(
                                      std::chrono::steady_clock::now().time_since_epoch().count()));
  return stem + "-" + std::to_string(random() % 1000000000ULL);
}

inline std::string Ansi(const fs::path& path) { return ansi::FromUtf16(path.u16string()); }

inline std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<no file>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void PutFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names in a folder, sorted.
inline std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / UniqueName("tolvenar-files");
    ASSERT_TRUE(fs::create_directory(folder_));
  }
  void TearDown() override {
    // Hidden and read-only files would refuse to go on Windows.
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder_, error)) {
      win::SetFileAttributesA(Ansi(entry.path()).c_str(), win::FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(folder_, error);
  }

  fs::path At(const std::string& name) const { return folder_ / name; }
  std::u16string PathText(const std::string& name) const { return At(name).u16string(); }

  fs::path folder_;
};

}  // namespace tolvenar::testing
