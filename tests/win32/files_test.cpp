// Profiles, directory search, attributes and MCI, forwarded.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/common/test_windows.h"

extern "C" __attribute__((stdcall)) std::uint32_t GetCurrentProcessId();

namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tolvenar-files-" + std::to_string(GetCurrentProcessId()) +
                                        "-" + std::to_string(win::GetTickCount64()));
    fs::create_directories(dir_ / "sub");
  }
  void TearDown() override {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ignored)) {
      win::SetFileAttributesA(entry.path().string().c_str(), win::FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(dir_, ignored);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  void Write(const char* name, const std::string& content) const {
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }

  fs::path dir_;
};

TEST_F(Files, DirectorySearchGivesNamesSizesAndAttributes) {
  Write("a.txt", "hello");
  Write("b.txt", "");
  Write("c.dat", "x");

  std::map<std::string, win::FindData> found;
  win::FindData data;
  const win::Handle search = win::FindFirstFileA(Path("*.txt").c_str(), &data);
  ASSERT_NE(search, win::INVALID_HANDLE_VALUE);
  do {
    found[data.fileName] = data;
  } while (win::FindNextFileA(search, &data));
  EXPECT_TRUE(win::FindClose(search));

  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found["a.txt"].size, 5u);
  EXPECT_EQ(found["b.txt"].size, 0u);
  EXPECT_EQ(found["a.txt"].attributes & win::FILE_ATTRIBUTE_DIRECTORY, 0u);

  ASSERT_NE(win::FindFirstFileA(Path("s*").c_str(), &data), win::INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.fileName, "sub");
  EXPECT_NE(data.attributes & win::FILE_ATTRIBUTE_DIRECTORY, 0u);

  EXPECT_EQ(win::FindFirstFileA(Path("*.none").c_str(), &data), win::INVALID_HANDLE_VALUE);
  EXPECT_EQ(win::FindNextFileA(win::INVALID_HANDLE_VALUE, &data), 0);
  EXPECT_EQ(win::FindClose(win::INVALID_HANDLE_VALUE), 0);
}

// Two searches open at once each go on with their own folder, and a
// search's handle means nothing once it is closed.
TEST_F(Files, SearchesOpenTogetherKeepTheirOwnPlace) {
  Write("a.txt", "");
  Write("b.txt", "");
  Write("sub/inner.dat", "");

  win::FindData outer, inner;
  const win::Handle texts = win::FindFirstFileA(Path("*.txt").c_str(), &outer);
  const win::Handle subs = win::FindFirstFileA(Path("sub\\*.dat").c_str(), &inner);
  ASSERT_NE(texts, win::INVALID_HANDLE_VALUE);
  ASSERT_NE(subs, win::INVALID_HANDLE_VALUE);
  EXPECT_NE(texts, 0u);
  EXPECT_NE(texts, subs);
  EXPECT_STREQ(inner.fileName, "inner.dat");
  // The inner search has one match and is now at its end; the outer one, opened earlier, must
  // still have its second file to give.
  EXPECT_EQ(win::FindNextFileA(subs, &inner), 0);
  // Starts with the match that FindFirstFileA gave; the loop adds the rest, and sorting makes the
  // comparison independent of the search's order.
  std::vector<std::string> names = {outer.fileName};
  while (win::FindNextFileA(texts, &outer)) names.push_back(outer.fileName);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt"}));

  EXPECT_TRUE(win::FindClose(subs));
  EXPECT_TRUE(win::FindClose(texts));
  // The closed handle must be refused by both calls, not taken for a search still open.
  EXPECT_EQ(win::FindNextFileA(texts, &outer), 0);
  EXPECT_EQ(win::FindClose(texts), 0);
}

TEST_F(Files, AttributesAreSetAndRead) {
  Write("a.txt", "hello");
  const std::string path = Path("a.txt");
  ASSERT_TRUE(win::SetFileAttributesA(path.c_str(),
                                      win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN));
  const win::Dword attributes = win::GetFileAttributesA(path.c_str());
  ASSERT_NE(attributes, win::INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attributes & win::FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_NE(attributes & win::FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_NE(win::GetFileAttributesA(Path("sub").c_str()) & win::FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(win::GetFileAttributesA(Path("missing").c_str()), win::INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(win::SetFileAttributesA(Path("missing").c_str(), win::FILE_ATTRIBUTE_NORMAL), 0);
}

TEST_F(Files, ProfileWriteCreatesAndReadCopiesAtMostSizeMinusOne) {
  const std::string ini = Path("settings.ini");
  ASSERT_TRUE(win::WritePrivateProfileStringA("Main", "Reason", "lunch break", ini.c_str()));
  char buffer[32];
  struct Case {
    const char* what;
    const char* section;
    const char* key;
    win::Dword size;
    const char* expected;
  };
  const Case cases[] = {
      {"whole value", "Main", "Reason", 32, "lunch break"},
      {"names without case", "MAIN", "reason", 32, "lunch break"},
      {"short buffer", "Main", "Reason", 6, "lunch"},
      {"missing key: the default", "Main", "Other", 32, "none"},
      {"short default", "Main", "Other", 3, "no"},
  };
  for (const Case& c : cases) {
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    const win::Dword copied =
        win::GetPrivateProfileStringA(c.section, c.key, "none", buffer, c.size, ini.c_str());
    EXPECT_STREQ(buffer, c.expected) << c.what;
    EXPECT_EQ(copied, std::string(c.expected).size()) << c.what;
  }
}

TEST(Multimedia, UnknownMciCommandReportsAnError) {
  char result[64] = {};
  EXPECT_NE(win::mciSendStringA("tolvenar-no-such-command", result, sizeof result, 0), 0u);
  EXPECT_NE(win::mciSendStringA(nullptr, result, sizeof result, 0), 0u);
}

}  // namespace
