// What the simulated desktop does with files where Windows' own rules show
// more than Wine on a Unix file system can: the archive bit, read-only files
// refused by the profile routines, and profile lines kept as they were.
#include <gtest/gtest.h>

#include <string>

#include "files/files.h"
#include "platform/sim/sim.h"
#include "tests/common/files_fixture.h"

namespace tolvenar::testing {
namespace {

// Checks file attributes, profile writes and name searches by pairing the library's functions with
// direct calls to the simulated Windows routines. Native reads the raw attribute bits, so a test
// can tell what the simulated file system holds from what ReadFileAttributes makes of it. Profile
// tests compare whole files byte for byte, which also shows line endings and untouched lines.
class SimFiles : public FilesTest {
 protected:
  win::Dword Native(const std::string& name) const {
    return win::GetFileAttributesA(Ansi(At(name)).c_str());
  }
};

TEST_F(SimFiles, AttributesAreTheWindowsBits) {
  PutFile(At("f.txt"), "f");
  fs::create_directory(At("folder"));
  EXPECT_EQ(Native("f.txt"), win::FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(Native("folder"), win::FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(Native("missing"), win::INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadFileAttributes(PathText("f.txt")), 32);

  MakeFileReadOnly(PathText("f.txt"));
  EXPECT_EQ(Native("f.txt"), win::FILE_ATTRIBUTE_READONLY);
  MakeFileNormal(PathText("f.txt"));
  EXPECT_EQ(Native("f.txt"), win::FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadFileAttributes(PathText("f.txt")), 0);

  ASSERT_NE(
      win::SetFileAttributesA(Ansi(At("f.txt")).c_str(),
                              win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_DIRECTORY | 0x100),
      0);
  EXPECT_EQ(Native("f.txt"), win::FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(win::SetFileAttributesA(Ansi(At("missing")).c_str(), 0), 0);
}

TEST_F(SimFiles, AReplacedFileStartsAgainAsANewFile) {
  PutFile(At("f.txt"), "old");
  HideFile(PathText("f.txt"));
  ASSERT_EQ(FileExists(PathText("f.txt")), 0);
  PutFile(At("new.txt"), "new");
  fs::rename(At("new.txt"), At("f.txt"));
  // The hidden bit belonged to the replaced file, not to its name, so f.txt is found again.
  EXPECT_EQ(Native("f.txt"), win::FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(FileExists(PathText("f.txt")), -1);
}

TEST_F(SimFiles, AReadOnlyProfileRefusesWrites) {
  PutFile(At("s.ini"), "[Main]\r\nREASON=lunch\r\n");
  MakeFileReadOnly(PathText("s.ini"));
  EXPECT_EQ(win::WritePrivateProfileStringA("Main", "REASON", "tea", Ansi(At("s.ini")).c_str()), 0);
  WriteSetting(u"Main", u"Other", u"x", PathText("s.ini"));
  EXPECT_EQ(FileBytes(At("s.ini")), "[Main]\r\nREASON=lunch\r\n");
  std::u16string key = u"Reason";
  EXPECT_EQ(ReadSetting(u"Main", key, PathText("s.ini")), u"lunch");

  MakeFileNormal(PathText("s.ini"));
  WriteSetting(u"Main", u"Reason", u"tea", PathText("s.ini"));
  EXPECT_EQ(FileBytes(At("s.ini")), "[Main]\r\nREASON=tea\r\n");
}

// Windows edits a profile in place; Wine writes its whole file anew in its
// own layout. The simulated desktop keeps every line it does not change.
TEST_F(SimFiles, AProfileWriteKeepsTheLinesItDoesNotChange) {
  const std::string before = "; notes\r\n[A]\r\n  k = old \r\nmisc\r\n\r\n[B]\n b=1\n";
  PutFile(At("s.ini"), before);
  const std::string ini = Ansi(At("s.ini"));
  ASSERT_NE(win::WritePrivateProfileStringA("A", "K", "new", ini.c_str()), 0);
  ASSERT_NE(win::WritePrivateProfileStringA("A", "j", "2", ini.c_str()), 0);
  ASSERT_NE(win::WritePrivateProfileStringA("B", "c", "3", ini.c_str()), 0);
  EXPECT_EQ(FileBytes(At("s.ini")),
            "; notes\r\n[A]\r\nk=new\r\nmisc\r\nj=2\r\n\r\n[B]\n b=1\nc=3\r\n");
}

TEST_F(SimFiles, ProfilesWithoutAFolderGoToTheWindowsFolderSet) {
  const std::string previous = win::sim::WindowsFolder();
  win::sim::SetWindowsFolder(At("windows").string());
  WriteSetting(u"Main", u"Reason", u"lunch", u"bare.ini");
  win::sim::SetWindowsFolder(previous);
  EXPECT_EQ(FileBytes(At("windows") / "bare.ini"), "[Main]\r\nREASON=lunch\r\n");
}

TEST_F(SimFiles, ADirectorySearchMatchesNamesWithoutRegardToCase) {
  PutFile(At("Mixed.TXT"), "m");
  EXPECT_EQ(FileExists(PathText("mixed.txt")), -1);
  EXPECT_EQ(FileExists(PathText("MIX*.t?t")), -1);
  EXPECT_EQ(FileExists(PathText("*.*")), -1);
  // The extension counts as part of the name, so "mixed" does not match Mixed.TXT.
  EXPECT_EQ(FileExists(PathText("mixed")), 0);
}

}  // namespace
}  // namespace tolvenar::testing
