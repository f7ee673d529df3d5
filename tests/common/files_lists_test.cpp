// Saving and loading text boxes, lists and combo boxes, on a real form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "platform/forms/forms.h"
#include "tests/common/files_fixture.h"

namespace tolvenar::testing {
namespace {

using Entries = std::vector<std::u16string>;

// Reads a list box or a combo box alike, through ListCount and List, with indexes from 0 to
// ListCount() - 1.
template <typename Box>
Entries EntriesOf(const Box& box) {
  Entries entries;
  for (std::int32_t i = 0; i < box.ListCount(); ++i) {
    entries.push_back(box.List(i));
  }
  return entries;
}

// Appends to what the box already holds and clears nothing.
template <typename Box>
void Fill(Box& box, const Entries& entries) {
  for (const auto& entry : entries) box.AddItem(entry);
}

class Lists : public FilesTest {
 protected:
  // The form must be loaded before a test uses its controls, so a failed load is reported here.
  void SetUp() override {
    FilesTest::SetUp();
    form_.Show();
    ASSERT_TRUE(form_.IsLoaded());
  }
  // Undoes SetUp in reverse: the form goes first, then the folder.
  void TearDown() override {
    form_.Unload();
    FilesTest::TearDown();
  }
  ListForm form_;
};

// An empty entry still writes its line end, so there are as many lines as entries. U+00E9 becomes
// the byte E9, and U+4E2D, which the code page lacks, becomes "?".
TEST_F(Lists, SaveListWritesOneLinePerEntryInAnsi) {
  Fill(form_.first, {u"a", u"b c", u"", u"caf\u00E9 \u4E2D"});
  SaveList(PathText("list.txt"), form_.first);
  EXPECT_EQ(FileBytes(At("list.txt")), "a\r\nb c\r\n\r\ncaf\xE9 ?\r\n");
}

TEST_F(Lists, SaveListOfAnEmptyListCreatesAnEmptyFile) {
  SaveList(PathText("empty.txt"), form_.first);
  ASSERT_TRUE(fs::exists(At("empty.txt")));
  EXPECT_EQ(FileBytes(At("empty.txt")), "");
}

// SaveList writes the entry without quotes, as "Smith, Jo", so the loader splits it at the comma
// and drops the space. Saving and loading does not always give the same list back.
TEST_F(Lists, AnEntryWithACommaLoadsBackAsTwoEntries) {
  Fill(form_.first, {u"Smith, Jo"});
  SaveList(PathText("names.txt"), form_.first);
  LoadList(PathText("names.txt"), form_.second);
  EXPECT_EQ(EntriesOf(form_.second), (Entries{u"Smith", u"Jo"}));
}

// The file is read as delimited fields: quotes keep the comma inside one entry, the spaces before
// "three" go, and the blank line becomes an empty entry.
TEST_F(Lists, LoadListAppendsAfterWhatTheListHolds) {
  PutFile(At("list.txt"), "one\r\n\"Smith, Jo\"\r\n  three\r\n\r\ncaf\xE9\r\n");
  Fill(form_.first, {u"kept"});
  LoadList(PathText("list.txt"), form_.first);
  EXPECT_EQ(EntriesOf(form_.first), (Entries{u"kept", u"one", u"Smith, Jo",
                                             u"three", u"", u"caf\u00E9"}));
}

// A folder stands for a path that exists but cannot be read as a file. All three loaders must then
// leave both old entries and empty lists as they were.
TEST_F(Lists, ALoaderWhoseFileCannotBeReadAddsNothing) {
  Fill(form_.first, {u"kept"});
  fs::create_directory(At("folder"));
  for (const std::string name : {"missing.txt", "folder"}) {
    LoadList(PathText(name), form_.first);
    LoadCombo(PathText(name), form_.combo);
    LoadListPair(PathText(name), form_.first, form_.second);
  }
  EXPECT_EQ(EntriesOf(form_.first), (Entries{u"kept"}));
  EXPECT_EQ(form_.combo.ListCount(), 0);
  EXPECT_EQ(form_.second.ListCount(), 0);
}

TEST_F(Lists, TheComboBoxSavesAndLoadsItsEntriesNotItsText) {
  Fill(form_.combo, {u"x", u"y"});
  SaveCombo(PathText("combo.txt"), form_.combo);
  EXPECT_EQ(FileBytes(At("combo.txt")), "x\r\ny\r\n");
  LoadCombo(PathText("combo.txt"), form_.combo);
  // Loading appends, so the two saved entries follow the two still in the box.
  EXPECT_EQ(EntriesOf(form_.combo), (Entries{u"x", u"y", u"x", u"y"}));
  EXPECT_EQ(form_.combo.Text(), u"combo text");
}

// SaveTextBox writes the text plus a line end, and LoadTextBox takes the whole file back, that
// line end included. Each round therefore grows the text by "\r\n". The comma and quotes stay,
// since a text box is not split into fields.
TEST_F(Lists, EachSaveAndLoadOfATextBoxAddsOneLineEnd) {
  const std::u16string file = PathText("text.txt");
  form_.text.SetText(u"hello, \"world\"");
  const std::u16string expected[] = {u"hello, \"world\"\r\n",
                                     u"hello, \"world\"\r\n\r\n",
                                     u"hello, \"world\"\r\n\r\n\r\n"};
  for (const std::u16string& text : expected) {
    SaveTextBox(form_.text, file);
    LoadTextBox(form_.text, file);
    EXPECT_EQ(form_.text.Text(), text);
  }
  EXPECT_EQ(FileBytes(At("text.txt")), "hello, \"world\"\r\n\r\n\r\n");
}

// Unlike the list loaders, which keep what is there, this one replaces the text even when there is
// nothing to read.
TEST_F(Lists, LoadTextBoxOfAFileThatCannotBeReadEmptiesTheTextBox) {
  form_.text.SetText(u"before");
  LoadTextBox(form_.text, PathText("missing.txt"));
  EXPECT_EQ(form_.text.Text(), u"");
}

TEST_F(Lists, PairsSaveAsStarLinesAndLoadIntoBothLists) {
  Fill(form_.first, {u"a", u"b"});
  Fill(form_.second, {u"x", u"y"});
  SaveListPair(PathText("pairs.txt"), form_.first, form_.second);
  EXPECT_EQ(FileBytes(At("pairs.txt")), "a*x\r\nb*y\r\n");
  LoadListPair(PathText("pairs.txt"), form_.first, form_.second);
  EXPECT_EQ(EntriesOf(form_.first), (Entries{u"a", u"b", u"a", u"b"}));
  EXPECT_EQ(EntriesOf(form_.second), (Entries{u"x", u"y", u"x", u"y"}));
}

// The first list sets the number of lines. Where the second has no entry at that index, the star
// is still written, as in "b*".
TEST_F(Lists, PairsOfAShorterSecondListHaveAnEmptySecondPart) {
  Fill(form_.first, {u"a", u"b", u"c"});
  Fill(form_.second, {u"x"});
  SaveListPair(PathText("pairs.txt"), form_.first, form_.second);
  EXPECT_EQ(FileBytes(At("pairs.txt")), "a*x\r\nb*\r\nc*\r\n");
}

// Every field adds one entry to each list, so equal indexes keep belonging together. "solo" gives
// "solo" and an empty text, and "k*v*w" splits at its first star into "k" and "v*w".
TEST_F(Lists, APairFieldWithoutAStarKeepsTheListsPaired) {
  PutFile(At("pairs.txt"), "solo\r\nk*v*w\r\n*only second\r\n");
  LoadListPair(PathText("pairs.txt"), form_.first, form_.second);
  EXPECT_EQ(EntriesOf(form_.first), (Entries{u"solo", u"k", u""}));
  EXPECT_EQ(EntriesOf(form_.second), (Entries{u"", u"v*w", u"only second"}));
}

// The posted messages wait in the queue until the load handles them, so a Click handler can run in
// the middle of LoadList. The single 0 shows that it ran once, before the first entry was added.
TEST_F(Lists, AClickWaitingWhenALoadBeginsIsHandledDuringIt) {
  PutFile(At("list.txt"), "a\r\nb\r\n");
  std::vector<std::int32_t> countsAtClick;
  form_.label.Click = [&] { countsAtClick.push_back(form_.first.ListCount()); };
  win::PostMessageA(form_.label.hwnd(), win::WM_LBUTTONDOWN, 0, 0);
  win::PostMessageA(form_.label.hwnd(), win::WM_LBUTTONUP, 0, 0);
  LoadList(PathText("list.txt"), form_.first);
  EXPECT_EQ(countsAtClick, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(form_.first.ListCount(), 2);
}

// ------------------------------------------------ replacing a file

TEST_F(Lists, ASaveReplacesTheWholeOldFileAndLeavesNothingBeside) {
  // The old content is longer than the new, so a save that only wrote over its start would leave a
  // tail behind.
  PutFile(At("list.txt"), "a much longer old content\r\nsecond line\r\n");
  Fill(form_.first, {u"new"});
  SaveList(PathText("list.txt"), form_.first);
  EXPECT_EQ(FileBytes(At("list.txt")), "new\r\n");
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"list.txt"}));
}

// The longest paths the file routines take (259 characters) save, and so
// does a one-character name: the temporary file beside them is named
// within the same length.
TEST_F(Lists, ASaveToAPathAtTheLengthLimitWorks) {
  // The 1 is for the separator between folder and name. With a folder path of 39 characters this
  // is 40, and a 259-character path needs a name of 219. The subtraction below needs a folder path
  // shorter than the lengths tried.
  const std::size_t folderLength = folder_.u16string().size() + 1;
  Fill(form_.first, {u"first", u"second"});
  for (const std::size_t length : {254u, 259u}) {
    SCOPED_TRACE(length);
    const std::string name(length - folderLength, 'n');
    ASSERT_EQ(PathText(name).size(), length);
    PutFile(At(name), "old\r\n");
    SaveList(PathText(name), form_.first);
    EXPECT_EQ(FileBytes(At(name)), "first\r\nsecond\r\n");
    EXPECT_EQ(Listing(folder_), (std::vector<std::string>{name}));
    // Cleared away so that the next listing can expect exactly one name.
    fs::remove(At(name));
  }
  SaveList(PathText("1"), form_.first);
  EXPECT_EQ(FileBytes(At("1")), "first\r\nsecond\r\n");
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"1"}));
}

// As on Windows, a name that differs in case names the same file, to load
// and to replace.
TEST_F(Lists, ANameInAnotherCaseIsTheSameFile) {
  PutFile(At("list.txt"), "a\r\nb\r\n");
  LoadList(PathText("LIST.TXT"), form_.first);
  EXPECT_EQ(EntriesOf(form_.first), (Entries{u"a", u"b"}));
  form_.first.AddItem(u"c");
  SaveList(PathText("List.Txt"), form_.first);
  EXPECT_EQ(FileBytes(At("list.txt")), "a\r\nb\r\nc\r\n");
  // One entry means the file was replaced, not joined by a second one. The count leaves open which
  // spelling the name has afterwards.
  EXPECT_EQ(Listing(folder_).size(), 1u);
}

// Three savers try the same file, and none may change it or leave a temporary file beside it.
TEST_F(Lists, AReadOnlyFileIsNotReplaced) {
  PutFile(At("list.txt"), "old\r\n");
  ASSERT_NE(win::SetFileAttributesA(Ansi(At("list.txt")).c_str(),
                                    win::FILE_ATTRIBUTE_READONLY),
            0);
  Fill(form_.first, {u"new"});
  form_.text.SetText(u"new");
  SaveList(PathText("list.txt"), form_.first);
  SaveTextBox(form_.text, PathText("list.txt"));
  SaveListPair(PathText("list.txt"), form_.first, form_.second);
  EXPECT_EQ(FileBytes(At("list.txt")), "old\r\n");
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"list.txt"}));
}

// A save neither replaces a folder nor creates a missing one, and it leaves no temporary file in
// either case.
TEST_F(Lists, ASaveOverAFolderOrIntoAMissingFolderChangesNothing) {
  fs::create_directory(At("folder"));
  Fill(form_.first, {u"new"});
  SaveList(PathText("folder"), form_.first);
  SaveList(PathText("missing") + u"/list.txt", form_.first);
  EXPECT_TRUE(fs::is_directory(At("folder")));
  EXPECT_TRUE(fs::is_empty(At("folder")));
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"folder"}));
}

// ------------------------------------------------------------ joining

struct JoinCase {
  Entries entries;
  std::u16string joined;
};
void PrintTo(const JoinCase& c, std::ostream* out) {
  *out << c.entries.size() << " entries";
}

class Join : public Lists, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(Join, PutsEachEntryInParentheses) {
  Fill(form_.first, GetParam().entries);
  EXPECT_EQ(JoinListInParentheses(form_.first), GetParam().joined);
}

// An empty first entry makes the whole result empty, even with "b" after it, while an empty later
// entry is kept as "()".
INSTANTIATE_TEST_SUITE_P(
    Files, Join,
    ::testing::Values(JoinCase{{}, u""}, JoinCase{{u"Jo"}, u"(Jo)"},
                      JoinCase{{u"a", u"b", u"c"}, u"(a), (b), (c)"},
                      JoinCase{{u"", u"b"}, u""},
                      JoinCase{{u"a", u""}, u"(a), ()"}));

}  // namespace
}  // namespace tolvenar::testing
