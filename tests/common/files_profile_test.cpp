// The profile routines on the same table of cases on both backends, and
// the settings operations over them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "files/files.h"
#include "tests/common/files_fixture.h"

#if !defined(_WIN32)
#include "platform/sim/sim.h"
#endif

namespace tolvenar::testing {
namespace {

using namespace std::string_literals;

// ------------------------------------------------------------ writes

struct WriteCase {
  const char* name;
  // An absent file and an empty one are separate cases: nullopt has the write create the file, ""
  // gives it one of no bytes.
  std::optional<std::string> before;  // no file when empty
  const char* section;
  const char* key;    // nullptr: remove the section
  const char* value;  // nullptr: remove the key
  // The whole file byte for byte, so a change outside the key written fails the case as well.
  std::string after;
};
// A failing case is named in the output by its name, not as bytes.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

// What is already there keeps its place and its spelling: writing "nAME" under "MAIN" changes the
// value of "Name" in [Main] and neither name. A new key goes to the end of its section, a new
// section to the end of the file, and a last line without a line end gets one first.
const WriteCase kWrites[] = {
    {"NewFile", std::nullopt, "Main", "REASON", "lunch", "[Main]\r\nREASON=lunch\r\n"},
    {"EmptyFile", "", "S", "K", "v", "[S]\r\nK=v\r\n"},
    {"NewSectionAtTheEnd", "[A]\r\nx=1\r\n", "B", "y", "2", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
    {"NewKeyAtTheEndOfItsSection", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "A", "z", "3",
     "[A]\r\nx=1\r\nz=3\r\n[B]\r\ny=2\r\n"},
    {"ValueReplacedInPlace", "[A]\r\nx=1\r\nk=old\r\nz=3\r\n[B]\r\nk=b\r\n", "A", "k", "new",
     "[A]\r\nx=1\r\nk=new\r\nz=3\r\n[B]\r\nk=b\r\n"},
    {"LongerAndShorterValues", "[A]\r\nk=a much longer value\r\nj=2\r\n", "A", "k", "s",
     "[A]\r\nk=s\r\nj=2\r\n"},
    {"SectionAndKeyFoundWithoutRegardToCase", "[Main]\r\nName=Jo\r\n", "MAIN", "nAME", "Al",
     "[Main]\r\nName=Al\r\n"},
    {"LastLineWithoutLineEnd", "[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
    {"KeyRemoved", "[A]\r\nx=1\r\ny=2\r\n", "A", "x", nullptr, "[A]\r\ny=2\r\n"},
    {"SectionRemoved", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "A", nullptr, nullptr, "[B]\r\ny=2\r\n"},
};

class ProfileWrite : public FilesTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWrite, LeavesTheFileAsWindowsDoes) {
  const WriteCase& c = GetParam();
  const fs::path file = At("settings.ini");
  if (c.before) PutFile(file, *c.before);
  // Calls the profile routine itself, not WriteSetting, so the key is written in the case given.
  // Any result but 0 means success.
  EXPECT_NE(win::WritePrivateProfileStringA(c.section, c.key, c.value, Ansi(file).c_str()), 0);
  EXPECT_EQ(FileBytes(file), c.after);
}

// The case's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, ProfileWrite, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return info.param.name; });

// ------------------------------------------------------------- reads

struct ReadCase {
  const char* name;
  std::optional<std::string> content;  // no file when empty
  const char* section;                 // nullptr: the section names
  const char* key;                     // nullptr: the section's key names
  const char* fallback;
  // The size the routine is told, including room for the final NUL. The test's real buffer is
  // larger.
  win::Dword size;
  // For a list of names this includes the NUL after each name, but not the extra one that ends the
  // list.
  std::string expected;  // what the buffer holds up to its final NUL
};
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// Has to stand before kReads, which copies it: both are built at start-up in the order they are
// defined.
const std::string kMain = "[Main]\r\nREASON=lunch\r\n";

// A size of 4 has room for three characters and the NUL, so "abcdef" is cut to "abc". Values lose
// the spaces and tabs around them and then one matching pair of quotes, so spaces inside the
// quotes stay. The default loses its trailing spaces but not its leading ones. Where a section
// name occurs twice, the second is not searched.
const ReadCase kReads[] = {
    {"SectionAndKey", kMain, "Main", "reason", "d", 100, "lunch"},
    {"SectionWithoutRegardToCase", kMain, "mAIN", "Reason", "d", 100, "lunch"},
    {"MissingKeyGivesTheDefault", kMain, "Main", "other", "dflt", 100, "dflt"},
    {"MissingSectionGivesTheDefault", kMain, "Else", "reason", "dflt", 100, "dflt"},
    {"MissingFileGivesTheDefault", std::nullopt, "Main", "reason", "dflt", 100, "dflt"},
    {"DefaultLosesTrailingSpaces", kMain, "Main", "x", "  d  ", 100, "  d"},
    {"ValueTrimmed", "[S]\r\n  k  =   v  w   \r\n", "S", "k", "", 100, "v  w"},
    {"TabsTrimmed", "[S]\r\n\tk\t=\tv\t\r\n", "S", "k", "", 100, "v"},
    {"DoubleQuotesStripped", "[S]\r\nq=\" x \"\r\n", "S", "q", "", 100, " x "},
    {"SingleQuotesStripped", "[S]\r\nq='x'\r\n", "S", "q", "", 100, "x"},
    {"LoneQuoteKept", "[S]\r\nq=\"x\r\n", "S", "q", "", 100, "\"x"},
    {"EqualsSignInTheValue", "[S]\r\nk=a=b\r\n", "S", "k", "", 100, "a=b"},
    {"EmptyValue", "[S]\r\nk=\r\n", "S", "k", "d", 100, ""},
    {"LineWithoutEqualsIsNoKey", "[S]\r\nk\r\n", "S", "k", "d", 100, "d"},
    {"LfLineEnds", "[S]\nk=v\nj=w\n", "S", "j", "", 100, "w"},
    {"SpacedSectionHeader", "  [ S ]  \r\nk=v\r\n", "S", "k", "", 100, "v"},
    {"FirstSectionOfANameIsRead", "[S]\r\nk=1\r\n[s]\r\nj=2\r\n", "S", "j", "d", 100, "d"},
    {"CutToSizeLessOne", "[S]\r\nk=abcdef\r\n", "S", "k", "", 4, "abc"},
    {"SizeOneGivesEmpty", "[S]\r\nk=abcdef\r\n", "S", "k", "", 1, ""},
    {"KeyNames", "[S]\r\na=1\r\nb=2\r\n[T]\r\nc=3\r\n", "S", nullptr, "", 100, "a\0b\0"s},
    {"SectionNames", "[S]\r\na=1\r\n[T]\r\nc=3\r\n", nullptr, nullptr, "", 100, "S\0T\0"s},
};

class ProfileRead : public FilesTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileRead, GivesWhatWindowsGives) {
  const ReadCase& c = GetParam();
  const fs::path file = At("settings.ini");
  if (c.content) PutFile(file, *c.content);
  // Filled with a character other than NUL, so the NUL checked below must have been written by the
  // call. It is longer than any size in the table.
  std::string buffer(200, '#');
  const win::Dword count = win::GetPrivateProfileStringA(c.section, c.key, c.fallback,
                                                         buffer.data(), c.size, Ansi(file).c_str());
  // The count leaves out the final NUL. For the key names "a" and "b" it is 4: two letters, each
  // with its own NUL.
  EXPECT_EQ(count, c.expected.size());
  // Compared by length and not as a C string, which would end at the first NUL of a list of names.
  EXPECT_EQ(buffer.substr(0, c.expected.size()), c.expected);
  EXPECT_EQ(buffer[c.expected.size()], '\0');
  // Reading creates nothing.
  EXPECT_EQ(fs::exists(file), c.content.has_value());
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileRead, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return info.param.name; });

TEST_F(FilesTest, ProfileWriteIntoAMissingFolderFailsAndCreatesNothing) {
  const fs::path file = At("no such folder") / "x.ini";
  EXPECT_EQ(win::WritePrivateProfileStringA("S", "K", "v", Ansi(file).c_str()), 0);
  // Checking the folder is enough: without it the file cannot exist either.
  EXPECT_FALSE(fs::exists(At("no such folder")));
}

// A profile named without a folder lives in the Windows folder.
fs::path WindowsFolder() {
#if defined(_WIN32)
  // The variable names the folder of the running system; the fixed path stands in if it is not
  // set.
  const char* folder = std::getenv("WINDIR");
  return folder != nullptr ? fs::path(folder) : fs::path("C:\\windows");
#else
  return fs::path(win::sim::WindowsFolder());
#endif
}

TEST(FilesProfile, AFileNameWithoutAFolderIsInTheWindowsFolder) {
  // This file lands in a folder shared with everything else on the system, so its name must not
  // meet an existing one.
  const std::string name = UniqueName("tolvenar-bare") + ".ini";
  const fs::path inWindows = WindowsFolder() / name;
  ASSERT_NE(win::WritePrivateProfileStringA("S", "K", "bare", name.c_str()), 0);
  char buffer[16] = {};
  // Written as "K" and read as "k": the bare name leads both calls to the same file, and case does
  // not matter. The count of 4 is the length of "bare".
  EXPECT_EQ(win::GetPrivateProfileStringA("S", "k", "", buffer, 16, name.c_str()), 4u);
  EXPECT_STREQ(buffer, "bare");
  EXPECT_EQ(FileBytes(inWindows), "[S]\r\nK=bare\r\n");
  // A name without a folder would normally mean the current folder, so this rules that out.
  EXPECT_FALSE(fs::exists(fs::current_path() / name));
  std::error_code error;
  // No fixture folder is cleared away here, so the test removes its own file and fails if it
  // cannot.
  fs::remove(inWindows, error);
  EXPECT_FALSE(error) << error.message();
}

// ----------------------------------------------------------- settings

TEST_F(FilesTest, WriteSettingWritesTheKeyInUpperCaseAndKeepsTheCallersKey) {
  const std::u16string file = PathText("new.ini");
  const std::u16string key = u"Reason";
  // The key reaches the file as REASON, but the upper-casing is done on a copy, as the next check
  // shows.
  WriteSetting(u"Main", key, u"lunch", file);
  EXPECT_EQ(key, u"Reason");
  EXPECT_EQ(FileBytes(At("new.ini")), "[Main]\r\nREASON=lunch\r\n");

  // ReadSetting lower-cases the caller's own string, so it needs one that may change. The lookup
  // still finds REASON, because key names match in any case.
  std::u16string asked = u"Reason";
  EXPECT_EQ(ReadSetting(u"Main", asked, file), u"lunch");
  EXPECT_EQ(asked, u"reason");
}

TEST_F(FilesTest, WriteSettingReplacesAValueKeepingTheRestOfTheFile) {
  // The same key stands in two sections, so the write must go by section and not by the first
  // REASON it meets. The section is asked for as "main" and keeps its spelling.
  PutFile(At("s.ini"), "[Main]\r\nREASON=lunch\r\nNAME=Jo\r\n[Other]\r\nREASON=x\r\n");
  WriteSetting(u"main", u"reason", u"tea", PathText("s.ini"));
  EXPECT_EQ(FileBytes(At("s.ini")), "[Main]\r\nREASON=tea\r\nNAME=Jo\r\n[Other]\r\nREASON=x\r\n");
}

TEST_F(FilesTest, ReadSettingGivesAtMost749Characters) {
  const std::u16string file = PathText("long.ini");
  // Longer than the bound, so the read has to cut it: the first 749 of the 800 characters come
  // back, and no error value takes their place.
  const std::u16string value(800, u'v');
  WriteSetting(u"Main", u"Long", value, file);
  std::u16string key = u"LONG";
  EXPECT_EQ(ReadSetting(u"Main", key, file), value.substr(0, 749));
  EXPECT_EQ(key, u"long");
}

TEST_F(FilesTest, ReadSettingOfWhatIsMissingIsEmpty) {
  WriteSetting(u"Main", u"Reason", u"lunch", PathText("s.ini"));
  // Three ways to miss follow: no file, no section, no key. Each gives an empty text.
  std::u16string key = u"Reason";
  EXPECT_EQ(ReadSetting(u"Main", key, PathText("missing.ini")), u"");
  EXPECT_EQ(key, u"reason");  // lower-cased all the same
  EXPECT_EQ(ReadSetting(u"Other", key, PathText("s.ini")), u"");
  // Set anew, since the first read turned it into "reason", a key that [Main] does hold.
  key = u"Name";
  EXPECT_EQ(ReadSetting(u"Main", key, PathText("s.ini")), u"");
}

// A settings file whose texts the code page holds stays the ANSI file it
// always was; one text it cannot hold turns the file into UTF-16LE after
// its byte order mark, the form Windows reads back as Unicode, with what
// it held before kept.
TEST_F(FilesTest, SettingsTheCodePageHoldsStayAnsiByteForByte) {
  WriteSetting(u"Main", u"City", u"Z\u00FCrich", PathText("s.ini"));
  WriteSetting(u"Main", u"Reason", u"lunch", PathText("s.ini"));
  // The u with two dots is the single byte FC, and there is no mark in front.
  EXPECT_EQ(FileBytes(At("s.ini")), "[Main]\r\nCITY=Z\xFCrich\r\nREASON=lunch\r\n");
}

// Turns the bytes of a UTF-16LE file into text, starting at index 2 to pass over the mark. It does
// not check the mark, so the caller must. The low byte comes first: 1F 04 gives 041F. An odd byte
// at the end is left out.
std::u16string Utf16File(const std::string& bytes) {
  std::u16string text;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    // The casts to unsigned char matter where char is signed: FC would otherwise widen to a
    // negative number and set the high byte too.
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                  static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return text;
}

const std::u16string kRussian = u"\u041F\u0440\u0438\u0432\u0435\u0442";  // Привет
const std::u16string kChinese = u"\u4E2D\u6587";
// The first character takes two UTF-16 units, and there is a space inside; used as a key, it tests
// both in a name.
const std::u16string kEmoji = u"\U0001F600 \u2713";

TEST_F(FilesTest, ASettingTheCodePageCannotHoldMakesTheFileUnicode) {
  const std::u16string file = PathText("s.ini");
  // Leaves an ANSI file behind, so the next write has to convert existing content and not just
  // start a new file.
  WriteSetting(u"Main", u"City", u"Z\u00FCrich", file);
  WriteSetting(u"Main", u"Greeting", kRussian, file);
  const std::string bytes = FileBytes(At("s.ini"));
  // Fatal, because Utf16File drops the first two bytes whatever they are.
  ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  // The city was the byte FC in the ANSI file and has to be the same character here, not two stray
  // ones.
  EXPECT_EQ(Utf16File(bytes), u"[Main]\r\nCITY=Z\u00FCrich\r\nGREETING=" + kRussian + u"\r\n");
  // Later texts of every script, in names too, and the ANSI ones, all
  // come back whole.
  WriteSetting(kChinese, kEmoji, kChinese + kEmoji, file);
  // This text would fit the code page, but the file is Unicode by now and stays so, as the last
  // check confirms.
  WriteSetting(u"Main", u"Reason", u"lunch", file);
  const struct {
    std::u16string section, key, value;
  } expected[] = {{u"Main", u"city", u"Z\u00FCrich"},
                  {u"Main", u"greeting", kRussian},
                  {u"Main", u"reason", u"lunch"},
                  {kChinese, kEmoji, kChinese + kEmoji}};
  for (const auto& e : expected) {
    // A copy, since ReadSetting changes its key and the table is const.
    std::u16string key = e.key;
    EXPECT_EQ(ReadSetting(e.section, key, file), e.value);
  }
  EXPECT_EQ(FileBytes(At("s.ini")).substr(0, 2), "\xFF\xFE");
}

TEST_F(FilesTest, ASettingsFileNameTheCodePageCannotHoldIsNotWritten) {
  // Its ANSI form would be "?.ini", a wildcard and no file name.
  WriteSetting(u"Main", u"Reason", u"lunch", PathText("") + u"\u4E2D.ini");
  // Nothing at all was created, neither under the name asked for nor under a substitute.
  EXPECT_TRUE(Listing(folder_).empty());
  std::u16string key = u"Reason";
  // Reading by such a name gives the same empty text as a missing file.
  EXPECT_EQ(ReadSetting(u"Main", key, PathText("") + u"\u4E2D.ini"), u"");
}

}  // namespace
}  // namespace tolvenar::testing
