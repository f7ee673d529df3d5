// The existence test and the attribute operations.
//
// A file under Wine always shows the archive bit (a Unix file system has
// nowhere to clear it), so these tests look at the other bits only.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "files/files.h"
#include "tests/common/files_fixture.h"

namespace tolvenar::testing {
namespace {

// Results are compared with these values exactly, so true has to be -1, with all 16 bits set. A
// result of 1 would fail the tests.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;
constexpr std::int16_t kArchive = 32;

// Takes bit 32 out so that one expected value holds on both backends: 33 becomes 1, and 32 becomes
// 0. The operands widen to int, hence the cast back.
std::int16_t WithoutArchive(std::int16_t attributes) {
  return static_cast<std::int16_t>(attributes & ~kArchive);
}

class Attributes : public FilesTest {
 protected:
  // The base SetUp goes first because it makes the folder that At builds on. The wildcard cases
  // rely on these names: other.dat is the one .dat file, and folder is the one name that starts
  // with "fold".
  void SetUp() override {
    FilesTest::SetUp();
    PutFile(At("plain.txt"), "p");
    PutFile(At("other.dat"), "o");
    fs::create_directory(At("folder"));
  }
  // Replaces the whole attribute set instead of adding to it. The ASSERT ends only this helper: a
  // failed call marks the test as failed, but the test body goes on.
  void Set(const std::string& name, win::Dword attributes) {
    ASSERT_NE(win::SetFileAttributesA(Ansi(At(name)).c_str(), attributes), 0);
  }
  // Asks the system directly, so it also shows hidden files and folders, for which
  // ReadFileAttributes gives 0. A failed call returns a value with all bits set, which after
  // masking still equals none of the single bits the tests expect.
  win::Dword NativeAttributes(const std::string& name) const {
    // A file with no bits at all reports itself as "normal".
    return win::GetFileAttributesA(Ansi(At(name)).c_str()) &
           ~(win::FILE_ATTRIBUTE_ARCHIVE | win::FILE_ATTRIBUTE_NORMAL);
  }
};

struct ExistsCase {
  const char* name;
  std::string path;  // under the test's folder; "" for the empty path
  std::int16_t exists;
};
void PrintTo(const ExistsCase& c, std::ostream* out) { *out << c.name; }

class Exists : public Attributes, public ::testing::WithParamInterface<ExistsCase> {};

TEST_P(Exists, FindsOrdinaryFilesOnly) {
  PutFile(At("hidden.txt"), "h");
  Set("hidden.txt", win::FILE_ATTRIBUTE_HIDDEN);
  PutFile(At("system.txt"), "s");
  Set("system.txt", win::FILE_ATTRIBUTE_SYSTEM);
  PutFile(At("readonly.txt"), "r");
  Set("readonly.txt", win::FILE_ATTRIBUTE_READONLY);
  const ExistsCase& c = GetParam();
  const std::u16string path = c.path.empty() ? std::u16string() : PathText(c.path);
  EXPECT_EQ(FileExists(path), c.exists);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Exists,
    ::testing::Values(ExistsCase{"EmptyPath", "", kFalse},
                      ExistsCase{"OrdinaryFile", "plain.txt", kTrue},
                      ExistsCase{"ReadOnlyFile", "readonly.txt", kTrue},
                      ExistsCase{"MissingFile", "missing.txt", kFalse},
                      ExistsCase{"Folder", "folder", kFalse},
                      ExistsCase{"HiddenFile", "hidden.txt", kFalse},
                      ExistsCase{"SystemFile", "system.txt", kFalse},
                      ExistsCase{"WildcardMatchingAFile", "*.dat", kTrue},
                      ExistsCase{"WildcardMatchingOneOfSeveral", "*.txt", kTrue},
                      ExistsCase{"WildcardMatchingNone", "*.wav", kFalse},
                      ExistsCase{"WildcardMatchingOnlyAFolder", "fold*", kFalse},
                      ExistsCase{"WildcardMatchingOnlyHidden", "hid*", kFalse},
                      ExistsCase{"InAMissingFolder", "nowhere/plain.txt", kFalse}),
    [](const auto& info) { return info.param.name; });

TEST_F(Attributes, ANameTheCodePageCannotHoldIsNotFound) {
  // In ANSI it would read "?lain.txt" and match plain.txt.
  EXPECT_EQ(FileExists(PathText("") + u"\u2117lain.txt"), kFalse);
  // If the name became a wildcard here, plain.txt would be hidden and the next check would give
  // kFalse.
  HideFile(PathText("") + u"\u2117lain.txt");
  EXPECT_EQ(FileExists(PathText("plain.txt")), kTrue);
}

TEST_F(Attributes, HideFileOnAReadOnlyFileLeavesItHiddenOnly) {
  MakeFileReadOnly(PathText("plain.txt"));
  EXPECT_EQ(WithoutArchive(ReadFileAttributes(PathText("plain.txt"))), 1);
  // Hiding sets the attributes afresh: the value goes from 1 to 2, not to 3.
  HideFile(PathText("plain.txt"));
  EXPECT_EQ(NativeAttributes("plain.txt"), win::FILE_ATTRIBUTE_HIDDEN);
}

// Once hidden, a file counts as absent for these routines, so MakeFileNormal cannot bring it back.
TEST_F(Attributes, AHiddenFileIsNoLongerFoundNorChanged) {
  HideFile(PathText("plain.txt"));
  EXPECT_EQ(FileExists(PathText("plain.txt")), kFalse);
  EXPECT_EQ(ReadFileAttributes(PathText("plain.txt")), 0);
  MakeFileNormal(PathText("plain.txt"));
  MakeFileReadOnly(PathText("plain.txt"));
  EXPECT_EQ(NativeAttributes("plain.txt"), win::FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(Attributes, MakeFileNormalClearsReadOnly) {
  MakeFileReadOnly(PathText("plain.txt"));
  EXPECT_EQ(NativeAttributes("plain.txt"), win::FILE_ATTRIBUTE_READONLY);
  MakeFileNormal(PathText("plain.txt"));
  // A file that is not found also reads as 0, so the FileExists check after this one is what shows
  // that plain.txt is still there.
  EXPECT_EQ(WithoutArchive(ReadFileAttributes(PathText("plain.txt"))), 0);
  EXPECT_EQ(FileExists(PathText("plain.txt")), kTrue);
}

TEST_F(Attributes, AFolderOrAMissingFileReadsAsNoAttributes) {
  EXPECT_EQ(ReadFileAttributes(PathText("folder")), 0);
  EXPECT_EQ(ReadFileAttributes(PathText("missing.txt")), 0);
  EXPECT_EQ(ReadFileAttributes(u""), 0);
  HideFile(PathText("folder"));
  EXPECT_EQ(NativeAttributes("folder"), win::FILE_ATTRIBUTE_DIRECTORY);
}

// Both patterns match plain.txt. FileExists accepts a wildcard, but the attribute routines must
// neither change nor report the file it matches.
TEST_F(Attributes, AWildcardPathIsLeftAlone) {
  EXPECT_EQ(FileExists(PathText("*.txt")), kTrue);
  HideFile(PathText("*.txt"));
  MakeFileReadOnly(PathText("p?ain.txt"));
  EXPECT_EQ(ReadFileAttributes(PathText("*.txt")), 0);
  EXPECT_EQ(NativeAttributes("plain.txt"), 0u);
  EXPECT_EQ(FileExists(PathText("plain.txt")), kTrue);
}

// Windows takes a name that differs in case from the one on disk for that
// file, in the attribute calls as in the search, and in every part of the
// path.
TEST_F(Attributes, AttributeCallsIgnoreTheCaseOfTheName) {
  PutFile(folder_ / fs::path(u"\u00E9t\u00E9.txt"), "e");
  const std::string folderName = folder_.filename().string();
  std::string upperFolder = folderName;
  for (char& c : upperFolder) c = static_cast<char>(std::toupper(c));
  const std::u16string upper = (folder_.parent_path() / upperFolder / "PLAIN.TXT").u16string();
  struct Case {
    const char* name;
    std::u16string path;
    bool windowsOnly;
  };
  for (const Case& c :
       {Case{"file name", PathText("Plain.TXT"), false}, Case{"folder and file name", upper, false},
        Case{"accented letters", PathText("") + u"\u00C9T\u00C9.TXT", false}}) {
    SCOPED_TRACE(c.name);
    if (c.windowsOnly && UnderWine()) continue;
    const std::string ansiPath = ansi::FromUtf16(c.path);
    ASSERT_EQ(FileExists(c.path), kTrue);
    MakeFileReadOnly(c.path);
    EXPECT_EQ(WithoutArchive(ReadFileAttributes(c.path)), 1);
    EXPECT_EQ(win::GetFileAttributesA(ansiPath.c_str()) & win::FILE_ATTRIBUTE_READONLY,
              win::FILE_ATTRIBUTE_READONLY);
    MakeFileNormal(c.path);
    EXPECT_EQ(WithoutArchive(ReadFileAttributes(c.path)), 0);
  }
  // The file itself, under its own name, went the same way.
  MakeFileReadOnly(PathText("PLAIN.txt"));
  EXPECT_EQ(NativeAttributes("plain.txt"), win::FILE_ATTRIBUTE_READONLY);
  HideFile(PathText("pLaIn.txt"));
  EXPECT_EQ(NativeAttributes("plain.txt"), win::FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(FileExists(PathText("plain.txt")), kFalse);
}

}  // namespace
}  // namespace tolvenar::testing
