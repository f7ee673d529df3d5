// What a settings write may not do to the file, and how the profile
// routines match the caller's names: on both backends.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/outcome.h"
#include "files/files.h"
#include "tests/common/files_fixture.h"

namespace tolvenar::testing {
namespace {

// ------------------------------------------------ refused settings writes

struct RefusedCase {
  const char* name;
  std::u16string section;
  std::u16string key;
  std::u16string value;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

const std::string kBefore = "[Main]\r\nREASON=lunch\r\n[Other]\r\nX=1\r\n";

class RefusedSetting : public FilesTest, public ::testing::WithParamInterface<RefusedCase> {};

// Each would plant a key or a section, or name nothing: the file stays byte
// for byte, a new file is not made, and nothing planted reads back.
TEST_P(RefusedSetting, LeavesTheFileByteForByte) {
  const RefusedCase& c = GetParam();
  PutFile(At("s.ini"), kBefore);
  WriteSetting(c.section, c.key, c.value, PathText("s.ini"));
  EXPECT_EQ(LastOutcome(), Outcome::FileError);
  EXPECT_NE(LastOutcomeReason().find("the setting is not written"), std::string::npos);
  EXPECT_EQ(FileBytes(At("s.ini")), kBefore);
  std::u16string planted = u"NAME";
  EXPECT_EQ(ReadSetting(u"Main", planted, PathText("s.ini")), u"");
  EXPECT_EQ(ReadSetting(u"Evil", planted, PathText("s.ini")), u"");

  WriteSetting(c.section, c.key, c.value, PathText("new.ini"));
  EXPECT_FALSE(fs::exists(At("new.ini")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedSetting,
    ::testing::Values(
        RefusedCase{"CrLfInTheValue", u"Main", u"Reason", u"x\r\nNAME=evil"},
        RefusedCase{"LfInTheValue", u"Main", u"Reason", u"x\nNAME=evil"},
        RefusedCase{"CrInTheValue", u"Main", u"Reason", u"x\rNAME=evil"},
        RefusedCase{"SectionInTheValue", u"Main", u"Reason", u"x\r\n[Evil]\r\nNAME=evil"},
        RefusedCase{"NulInTheValue", u"Main", u"Reason", std::u16string(u"x\0NAME", 6)},
        RefusedCase{"LineBreakInTheKey", u"Main", u"Reason\r\nNAME", u"evil"},
        RefusedCase{"KeyLikeASection", u"Main", u"[Other]", u"evil"},
        RefusedCase{"KeyLikeASectionAfterSpaces", u"Main", u" [Evil]", u"x"},
        RefusedCase{"EqualsSignInTheKey", u"Main", u"NAME=evil", u"x"},
        RefusedCase{"LineBreakInTheSection", u"Main]\r\nNAME=evil\r\n[Main", u"Reason", u"x"},
        RefusedCase{"BracketInTheSection", u"Ma]in", u"Name", u"evil"},
        RefusedCase{"EmptySection", u"", u"Name", u"evil"},
        RefusedCase{"BlankSection", u" \t ", u"Name", u"evil"},
        RefusedCase{"EmptyKey", u"Main", u"", u"evil"},
        RefusedCase{"BlankKey", u"Main", u"  ", u"evil"}),
    [](const auto& info) { return info.param.name; });

// What stays allowed: the signs that only matter elsewhere in a line.
TEST_F(FilesTest, WriteSettingKeepsSignsThatPlantNothing) {
  const std::u16string file = PathText("s.ini");
  WriteSetting(u"Main [1=", u"Key]", u"a=b ]c[ ;d", file);
  EXPECT_EQ(FileBytes(At("s.ini")), "[Main [1=]\r\nKEY]=a=b ]c[ ;d\r\n");
  std::u16string key = u"Key]";
  EXPECT_EQ(ReadSetting(u"Main [1=", key, file), u"a=b ]c[ ;d");
}

// ---------------------------------------- how the caller's names match

struct NameCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  const char* value;  // written; then read back with the same names
  std::string after;
  bool windowsOnly;  // Wine 8 matches ASCII letters only
};
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class ProfileNames : public FilesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ProfileNames, MatchAsWindowsMatchesThem) {
  const NameCase& c = GetParam();
  if (c.windowsOnly && UnderWine()) GTEST_SKIP() << "Wine differs from Windows";
  const fs::path file = At("s.ini");
  PutFile(file, c.before);
  char buffer[64] = {};
  // The value already there is found under the caller's names...
  EXPECT_EQ(win::GetPrivateProfileStringA(c.section, c.key, "none", buffer, sizeof buffer,
                                          Ansi(file).c_str()),
            3u);
  EXPECT_STREQ(buffer, "old");
  // ...and replaced in place, under the file's own spelling.
  ASSERT_NE(win::WritePrivateProfileStringA(c.section, c.key, c.value, Ansi(file).c_str()), 0);
  EXPECT_EQ(FileBytes(file), c.after);
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileNames,
                         ::testing::Values(NameCase{"AccentedLettersIgnoreCase",
                                                    "[\xC9"
                                                    "CLAIR]\r\n\xC9T\xC9=old\r\n",
                                                    "\xE9"
                                                    "clair",
                                                    "\xE9t\xE9", "new",
                                                    "[\xC9"
                                                    "CLAIR]\r\n\xC9T\xC9=new\r\n",
                                                    true},
                                           NameCase{"LettersBeyondLatin1IgnoreCase",
                                                    "[\x8A"
                                                    "KODA]\r\n\x8C=old\r\n",
                                                    "\x9A"
                                                    "koda",
                                                    "\x9C", "new",
                                                    "[\x8A"
                                                    "KODA]\r\n\x8C=new\r\n",
                                                    true},
                                           NameCase{"CallersNamesTrimmed", "[Main]\r\nkey=old\r\n",
                                                    "  Main \t", " key  ", "new",
                                                    "[Main]\r\nkey=new\r\n", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FilesTest, SettingsFindAccentedNamesWhateverTheirCase) {
  if (UnderWine()) GTEST_SKIP() << "Wine 8 matches ASCII letters only";
  const std::u16string file = PathText("s.ini");
  WriteSetting(u"\u00C9clair", u"\u00E9t\u00E9", u"warm", file);
  EXPECT_EQ(FileBytes(At("s.ini")),
            "[\xC9"
            "clair]\r\n\xC9T\xC9=warm\r\n");
  std::u16string key = u"\u00C9T\u00C9";
  EXPECT_EQ(ReadSetting(u"\u00E9CLAIR", key, file), u"warm");
  EXPECT_EQ(key, u"\u00E9t\u00E9");
}

}  // namespace
}  // namespace tolvenar::testing
