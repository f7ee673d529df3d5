// What became of a file operation: the file error with the system's reason,
// the reads' bound, and the device names that are never opened. Each is a
// whole operation of its own, so a caller that calls it directly gets its
// outcome too.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/outcome.h"
#include "files/files.h"
#include "platform/file_rules.h"
#include "tests/common/files_fixture.h"

// The case tables here are laid out by hand, a row a case.
// clang-format off

namespace tolvenar::testing {
namespace {

class FileOutcomes : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    form_.Show();
    // Gives the saves something to write. A load that fails must leave the list with this one
    // entry, which is the count of 1 checked in the tests below.
    form_.list.AddItem(u"new");
    form_.text.SetText(u"new");
  }
  void TearDown() override {
    form_.Unload();
    FilesTest::TearDown();
  }
  TestForm form_;
};

using Action = std::function<void(TestForm&, const std::u16string& file)>;

// The name goes into the trace, so a failure inside a loop tells which operation it was.
struct NamedAction {
  const char* name;
  Action run;
};

// Brings the savers, whose parameters differ in order and number, to one shape, so that one loop
// can hold them all to the same rule. WriteSetting needs no control and ignores the form.
std::vector<NamedAction> Saves() {
  return {
      {"SaveList", [](TestForm& f, const std::u16string& file) { SaveList(file, f.list); }},
      {"SaveCombo", [](TestForm& f, const std::u16string& file) { SaveCombo(file, f.combo); }},
      {"SaveListPair",
       [](TestForm& f, const std::u16string& file) { SaveListPair(file, f.list, f.second); }},
      {"SaveTextBox", [](TestForm& f, const std::u16string& file) { SaveTextBox(f.text, file); }},
      {"WriteSetting",
       [](TestForm&, const std::u16string& file) { WriteSetting(u"Main", u"Key", u"v", file); }},
  };
}

// The loaders in the same shape. ReadSetting is not among them, because it returns its value and
// changes the key it is given; the device test calls it separately.
std::vector<NamedAction> Loads() {
  return {
      {"LoadList", [](TestForm& f, const std::u16string& file) { LoadList(file, f.list); }},
      {"LoadCombo", [](TestForm& f, const std::u16string& file) { LoadCombo(file, f.combo); }},
      {"LoadListPair",
       [](TestForm& f, const std::u16string& file) { LoadListPair(file, f.list, f.second); }},
      {"LoadTextBox", [](TestForm& f, const std::u16string& file) { LoadTextBox(f.text, file); }},
  };
}

// The system's sentence as this backend's system words it.
void ExpectFileError(const char* onWindows, const char* onWine) {
  // The outcome is that of the latest operation, so this has to be called before another one runs.
  EXPECT_EQ(LastOutcome(), Outcome::FileError);
  const std::string reason = LastOutcomeReason();
  EXPECT_FALSE(reason.empty());
  // Windows ends its message texts with a line break, which has to be gone from the reason.
  EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << reason;
  // The simulated desktop is not Wine, so it must use the words of Windows exactly. Under Wine a
  // null onWine leaves the wording open, but the two checks above still hold.
  if (!UnderWine()) {
    EXPECT_EQ(reason, onWindows);
  } else if (onWine != nullptr) {
    EXPECT_EQ(reason, onWine);
  }
}

TEST_F(FileOutcomes, ASaveIntoAFolderThatIsNotThereIsAFileErrorWithTheSystemsReason) {
  for (const NamedAction& save : Saves()) {
    SCOPED_TRACE(save.name);
    save.run(form_, PathText("missing") + u"/list.txt");
    ExpectFileError("The system cannot find the path specified.", nullptr);
  }
  // No save created the missing folder or left a temporary file here.
  EXPECT_EQ(Listing(folder_), std::vector<std::string>{});
}

TEST_F(FileOutcomes, ALoadOfAFileThatIsNotThereIsAFileError) {
  for (const NamedAction& load : Loads()) {
    SCOPED_TRACE(load.name);
    load.run(form_, PathText("missing.txt"));
    ExpectFileError("The system cannot find the file specified.", nullptr);
  }
  // The one entry is from SetUp, so none of the loads added to the list or cleared it.
  EXPECT_EQ(form_.list.ListCount(), 1);
}

TEST_F(FileOutcomes, ASaveOverAReadOnlyFileIsAFileErrorAndTheNextGoodSaveIsDone) {
  // The section is the one WriteSetting writes to, so it meets a file it could otherwise have
  // changed.
  PutFile(At("list.txt"), "[Main]\r\nold\r\n");
  ASSERT_NE(win::SetFileAttributesA(Ansi(At("list.txt")).c_str(), win::FILE_ATTRIBUTE_READONLY),
            0);
  for (const NamedAction& save : Saves()) {
    SCOPED_TRACE(save.name);
    save.run(form_, PathText("list.txt"));
    ExpectFileError("Access is denied.", nullptr);
    EXPECT_EQ(FileBytes(At("list.txt")), "[Main]\r\nold\r\n");
    // A good save straight after the refused one shows that neither the error nor its reason
    // lingers. All the savers share this second file, each working on what the one before left.
    save.run(form_, PathText("other.txt"));
    EXPECT_EQ(LastOutcome(), Outcome::Done);
    EXPECT_EQ(LastOutcomeReason(), "");
  }
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"list.txt", "other.txt"}));
}

// Opening a device would wait on a port for ever or read nothing, in any
// folder, with any extension, in any case.
TEST_F(FileOutcomes, ADevicesNameIsRefusedEverywhereAndNothingIsOpened) {
  // With the folder really there, a refusal of "sub/aux.snap" comes from the name and not from a
  // missing path.
  fs::create_directory(At("sub"));
  for (const std::u16string name :
       {u"COM1", u"com1.txt", u"NUL.txt", u"sub/aux.snap", u"Lpt9", u"con .ini", u"prn.a.b",
        u"COM\u00B2"}) {
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    // The path of an empty name is the folder with its separator at the end, so the UTF-16 name
    // can be appended directly.
    const std::u16string file = PathText("") + name;
    for (const auto& list : {Saves(), Loads()}) {
      for (const NamedAction& action : list) {
        SCOPED_TRACE(action.name);
        action.run(form_, file);
        EXPECT_EQ(LastOutcome(), Outcome::FileError);
        EXPECT_NE(LastOutcomeReason().find("is the name of a device"), std::string::npos)
            << LastOutcomeReason();
      }
    }
    // Made anew for each name, because ReadSetting lower-cases the string it is given.
    std::u16string key = u"Key";
    EXPECT_EQ(ReadSetting(u"Main", key, file), u"");
    EXPECT_EQ(LastOutcome(), Outcome::FileError);
    // A plain 0 could also mean that there is no such file; the outcome tells the refusal apart.
    EXPECT_EQ(FileExists(file), 0);
    EXPECT_EQ(LastOutcome(), Outcome::FileError);
    EXPECT_EQ(ReadFileAttributes(file), 0);
    MakeFileReadOnly(file);
    EXPECT_EQ(LastOutcome(), Outcome::FileError);
  }
  EXPECT_EQ(Listing(folder_), std::vector<std::string>{"sub"});
  EXPECT_TRUE(fs::is_empty(At("sub")));
}

TEST(DeviceNames, AreTheReservedNamesAndNoOthers) {
  // The last part of the path counts, up to its first dot or colon and in any case: "c:\x\NUL.txt"
  // comes down to NUL. Superscript digits count as digits. Paths into the device namespace and a
  // bare volume are devices whatever their last part is.
  for (const std::u16string name :
       {u"CON", u"prn", u"Aux", u"nul", u"COM1", u"com9", u"LPT1", u"lpt9", u"c:\\x\\NUL.txt",
        u"a/b/com3.log", u"nul.", u"NUL:", u"C:nul", u"LPT\u00B3", u"\\\\.\\pipe\\x",
        u"//./PhysicalDrive0", u"\\\\.\\C:", u"\\\\?\\GLOBALROOT\\Device\\Null",
        u"\\\\?\\Volume{1}", u"\\\\?\\Volume{1}\\"}) {
    EXPECT_TRUE(file_rules::NamesDevice(name)) << std::string(name.begin(), name.end());
  }
  // Near misses: the number must be a single digit from 1 to 9, so com0 and com10 are ordinary, as
  // is a reserved word used as a folder or an extension. Behind the long-path prefix, a drive, a
  // share or a file on a volume is no device.
  for (const std::u16string name :
       {u"", u"console", u"com10", u"com0", u"lpt", u"nul/x.txt", u"xcon", u"null.txt", u"a.nul",
        u"com1x.txt", u"\\\\?\\C:\\list.txt", u"\\\\?\\unc\\server\\share\\a.txt",
        u"\\\\server\\share\\a.txt", u"./x.txt", u"\\\\.x\\a.txt",
        u"\\\\?\\Volume{1}\\x.txt"}) {
    EXPECT_FALSE(file_rules::NamesDevice(name)) << std::string(name.begin(), name.end());
  }
}

// A file far larger than any list is refused as a whole, with a clear
// reason, and nothing of it is loaded.
TEST_F(FileOutcomes, AFileOverTheReadLimitIsRefused) {
  {
    // The stream closes at the end of this block, so its bytes are in the file before the size is
    // changed.
    std::ofstream out(At("big.txt"), std::ios::binary);
    out << "a\r\nb\r\n";
  }
  // One byte over the limit. Growing the file fills it with zeros, and the two real lines at its
  // start would show up in the lists if a loader kept what it had read so far.
  fs::resize_file(At("big.txt"), file_rules::kReadLimit + 1);
  form_.text.SetText(u"before");
  for (const NamedAction& load : Loads()) {
    SCOPED_TRACE(load.name);
    load.run(form_, PathText("big.txt"));
    EXPECT_EQ(LastOutcome(), Outcome::FileError);
    EXPECT_NE(LastOutcomeReason().find("more than 64 MB"), std::string::npos)
        << LastOutcomeReason();
  }
  EXPECT_EQ(form_.list.ListCount(), 1);
  EXPECT_EQ(form_.combo.ListCount(), 0);
  // The list loaders left their boxes alone, but LoadTextBox has replaced "before" with nothing.
  EXPECT_EQ(form_.text.Text(), u"");
}

// A link to a device that never ends reads no further than the bound.
TEST_F(FileOutcomes, ALinkToAnEndlessDeviceEndsInAFileError) {
  std::error_code error;
  // The device reports no size that could be checked beforehand, so the bound has to hold while
  // reading. Where links cannot be made, the test is skipped.
  fs::create_symlink("/dev/zero", At("zero.txt"), error);
  if (error) GTEST_SKIP() << "no symbolic link here: " << error.message();
  LoadList(PathText("zero.txt"), form_.list);
  EXPECT_EQ(LastOutcome(), Outcome::FileError);
  EXPECT_EQ(form_.list.ListCount(), 1);
}

}  // namespace
}  // namespace tolvenar::testing
