// Saving and loading text boxes, lists and combo boxes, on a real form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "platform/forms/forms.h"
#include "tests/common/files_fixture.h"

namespace tolvenar::testing {
namespace {

using Texts = std::vector<std::u16string>;

// Appends in order and clears nothing, so filling a box that already holds entries leaves both
// sets in it. Being a template, it serves list boxes and combo boxes alike.
template <typename Box>
void Fill(Box& box, const Texts& entries) {
  for (const auto& entry : entries) box.AddItem(entry);
}

class Lists : public FilesTest {
 protected:
  void SetUp() override {
    // The folder comes first and the form second; TearDown undoes them in the reverse order, so
    // the form is gone before its files are.
    FilesTest::SetUp();
    form_.Show();
    // A fatal failure in SetUp makes the framework skip the test's body, so no test runs against a
    // form that did not load.
    ASSERT_TRUE(form_.IsLoaded());
  }
  void TearDown() override {
    form_.Unload();
    FilesTest::TearDown();
  }
  TestForm form_;
};

// What the code page holds is written byte for byte as it always was.
TEST_F(Lists, SaveListWritesOneLinePerEntryInAnsi) {
  // An entry with a space, an empty one and one with characters beyond ASCII. The empty entry
  // still gets a line end of its own, which is why two stand in a row in the expected bytes.
  Fill(form_.list, {u"a", u"b c", u"", u"caf\u00E9 \u20AC5"});
  SaveList(PathText("list.txt"), form_.list);
  // The expected text is split after \x80 because a hex escape takes in every hex digit that
  // follows: written in one piece, the 5 would become part of the escape.
  EXPECT_EQ(FileBytes(At("list.txt")),
            "a\r\nb c\r\n\r\ncaf\xE9 \x80"
            "5\r\n");
  // The line end inside the text stays as it is, and the save adds one more after the last line.
  form_.text.SetText(u"caf\u00E9\r\nline");
  SaveTextBox(form_.text, PathText("text.txt"));
  EXPECT_EQ(FileBytes(At("text.txt")), "caf\xE9\r\nline\r\n");
}

// ------------------------------------------- texts the code page lacks

struct Script {
  const char* name;
  std::u16string text;
};
// The framework calls this to describe the parameter, so a failure shows the script's name instead
// of its escaped characters.
void PrintTo(const Script& s, std::ostream* out) { *out << s.name; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second Test base
// beside the one inherited through FilesTest.
class EveryScript : public Lists, public ::testing::WithParamInterface<Script> {};

// A file that holds one character the code page lacks is UTF-8 after a byte
// order mark, and every loader gives every character back.
TEST_P(EveryScript, ComesBackWholeThroughEverySaveAndLoad) {
  const std::u16string text = GetParam().text;
  const std::u16string other = u"caf\u00E9";  // one the code page holds
  const std::string mark = "\xEF\xBB\xBF";

  // The middle entry would fit the code page by itself. It shares the file with two that do not,
  // so it has to survive being written as UTF-8 too.
  Fill(form_.list, {text, other, text + u" " + text});
  SaveList(PathText("list.txt"), form_.list);
  EXPECT_EQ(FileBytes(At("list.txt")).substr(0, 3), mark);
  LoadList(PathText("list.txt"), form_.second);
  EXPECT_EQ(Entries(form_.second), Entries(form_.list));

  Fill(form_.combo, {other, text});
  SaveCombo(PathText("combo.txt"), form_.combo);
  // The loaders append, so without this the combo box would end up with its entries twice.
  form_.combo.Clear();
  LoadCombo(PathText("combo.txt"), form_.combo);
  EXPECT_EQ(Entries(form_.combo), Shown({other, text}));

  // The second list still holds what LoadList gave it above, and LoadListPair would add to that.
  form_.second.Clear();
  // The same list serves as both halves, so each line is an entry, a star and the same entry
  // again. After the load the two lists must therefore be equal.
  SaveListPair(PathText("pairs.txt"), form_.list, form_.list);
  form_.list.Clear();
  LoadListPair(PathText("pairs.txt"), form_.list, form_.second);
  EXPECT_EQ(Entries(form_.list), Shown({text, other, text + u" " + text}));
  EXPECT_EQ(Entries(form_.second), Entries(form_.list));

  form_.text.SetText(text + u"\r\n" + other);
  SaveTextBox(form_.text, PathText("text.txt"));
  EXPECT_EQ(FileBytes(At("text.txt")).substr(0, 3), mark);
  // Emptied first, so that the text compared below can have come from the file alone.
  form_.text.SetText(u"");
  LoadTextBox(form_.text, PathText("text.txt"));
  // The extra line end is the one SaveTextBox puts after the last line; LoadTextBox keeps it.
  EXPECT_EQ(form_.text.Text(), text + u"\r\n" + other + u"\r\n");
}

INSTANTIATE_TEST_SUITE_P(Files, EveryScript,
                         ::testing::Values(Script{"Cyrillic",
                                                  u"\u041F\u0440\u0438\u0432\u0435\u0442"},
                                           Script{"Chinese", u"\u4E2D\u6587\u6D4B\u8BD5"},
                                           Script{"Japanese", u"\u3053\u3093\u306B\u3061\u306F"},
                                           Script{"Emoji", u"\U0001F600\u2713"},
                                           Script{"Greek", u"\u0391\u03B8\u03AE\u03BD\u03B1"}));

// A file in the code page whose first characters are the mark's three
// bytes would read as UTF-8, so such a list is saved as UTF-8 instead.
TEST_F(Lists, AnAnsiTextThatBeginsLikeTheMarkStillComesBack) {
  const std::u16string lookalike = u"\u00EF\u00BB\u00BFtext";  // ï»¿ in the code page
  // In the code page the entry would begin with the bytes EF BB BF. A loader would take them for
  // the mark and give back just "text", losing three characters.
  Fill(form_.list, {lookalike});
  SaveList(PathText("list.txt"), form_.list);
  LoadList(PathText("list.txt"), form_.second);
  EXPECT_EQ(Entries(form_.second), Shown({lookalike}));
}

// A file another program wrote in UTF-8 with the mark loads as UTF-8; one
// without it is the code page's, as ever.
TEST_F(Lists, LoadersReadTheMarkAsUtf8AndAnyOtherFileInTheCodePage) {
  // D0 9F, D1 80 and D0 B8 are three Cyrillic letters and C3 A9 is one accented e. The comma still
  // ends a field in a UTF-8 file, the space after it goes, and the mark is no part of the first
  // entry.
  PutFile(At("utf8.txt"), "\xEF\xBB\xBF\xD0\x9F\xD1\x80\xD0\xB8, caf\xC3\xA9\r\n");
  LoadList(PathText("utf8.txt"), form_.list);
  EXPECT_EQ(Entries(form_.list), Shown({u"\u041F\u0440\u0438", u"caf\u00E9"}));
  // The same two bytes C3 A9 without the mark are two characters, one for each byte: valid UTF-8
  // alone does not make a file UTF-8.
  PutFile(At("ansi.txt"), "caf\xC3\xA9\r\n");
  LoadTextBox(form_.text, PathText("ansi.txt"));
  EXPECT_EQ(form_.text.Text(), u"caf\u00C3\u00A9\r\n");
}

TEST_F(Lists, SaveListOfAnEmptyListCreatesAnEmptyFile) {
  SaveList(PathText("empty.txt"), form_.list);
  ASSERT_TRUE(fs::exists(At("empty.txt")));
  // No entries means no bytes at all, whereas a list with one empty entry would give a line end.
  EXPECT_EQ(FileBytes(At("empty.txt")), "");
}

TEST_F(Lists, AnEntryWithACommaLoadsBackAsTwoEntries) {
  Fill(form_.list, {u"Smith, Jo"});
  // SaveList puts no quotes around an entry with a comma, so LoadList sees two fields. Such a list
  // does not survive the round trip unchanged.
  SaveList(PathText("names.txt"), form_.list);
  LoadList(PathText("names.txt"), form_.second);
  EXPECT_EQ(Entries(form_.second), Shown({u"Smith", u"Jo"}));
}

TEST_F(Lists, LoadListAppendsAfterWhatTheListHolds) {
  // One line for each rule of the fields: a plain one, a quoted comma that does not split, leading
  // spaces that go, an empty line that becomes an empty entry, and a byte above ASCII read in the
  // code page.
  PutFile(At("list.txt"), "one\r\n\"Smith, Jo\"\r\n  three\r\n\r\ncaf\xE9\r\n");
  Fill(form_.list, {u"kept"});
  LoadList(PathText("list.txt"), form_.list);
  EXPECT_EQ(Entries(form_.list),
            Shown({u"kept", u"one", u"Smith, Jo", u"three", u"", u"caf\u00E9"}));
}

TEST_F(Lists, ALoaderWhoseFileCannotBeReadAddsNothing) {
  Fill(form_.list, {u"kept"});
  // A folder has a name that exists but no bytes to read, so it fails in another way than a
  // missing file.
  fs::create_directory(At("folder"));
  for (const std::string name : {"missing.txt", "folder"}) {
    LoadList(PathText(name), form_.list);
    LoadCombo(PathText(name), form_.combo);
    LoadListPair(PathText(name), form_.list, form_.second);
  }
  EXPECT_EQ(Entries(form_.list), Shown({u"kept"}));
  EXPECT_EQ(form_.combo.ListCount(), 0);
  EXPECT_EQ(form_.second.ListCount(), 0);
}

TEST_F(Lists, TheComboBoxSavesAndLoadsItsEntriesNotItsText) {
  Fill(form_.combo, {u"x", u"y"});
  SaveCombo(PathText("combo.txt"), form_.combo);
  EXPECT_EQ(FileBytes(At("combo.txt")), "x\r\ny\r\n");
  LoadCombo(PathText("combo.txt"), form_.combo);
  EXPECT_EQ(Entries(form_.combo), Shown({u"x", u"y", u"x", u"y"}));
  // Nothing in this test sets the text, so it must still be the one the combo box began with:
  // neither adding entries nor loading them touches it.
  EXPECT_EQ(form_.combo.Text(), u"Combo1");
}

TEST_F(Lists, EachSaveAndLoadOfATextBoxAddsOneLineEnd) {
  const std::u16string file = PathText("text.txt");
  // The comma and the quotes show that a text box is saved and loaded as one text, not as fields.
  form_.text.SetText(u"hello, \"world\"");
  const std::u16string expected[] = {u"hello, \"world\"\r\n", u"hello, \"world\"\r\n\r\n",
                                     u"hello, \"world\"\r\n\r\n\r\n"};
  // The file is loaded over the text it was saved from, so the line end added by one save is part
  // of the text in the next: one, then two, then three.
  for (const std::u16string& text : expected) {
    SaveTextBox(form_.text, file);
    LoadTextBox(form_.text, file);
    EXPECT_EQ(form_.text.Text(), text);
  }
  EXPECT_EQ(FileBytes(At("text.txt")), "hello, \"world\"\r\n\r\n\r\n");
}

TEST_F(Lists, LoadTextBoxOfAFileThatCannotBeReadEmptiesTheTextBox) {
  // The list loaders keep what was there when they fail. LoadTextBox replaces the text, so its
  // failure leaves nothing.
  form_.text.SetText(u"before");
  LoadTextBox(form_.text, PathText("missing.txt"));
  EXPECT_EQ(form_.text.Text(), u"");
}

TEST_F(Lists, PairsSaveAsStarLinesAndLoadIntoBothLists) {
  Fill(form_.list, {u"a", u"b"});
  Fill(form_.second, {u"x", u"y"});
  SaveListPair(PathText("pairs.txt"), form_.list, form_.second);
  EXPECT_EQ(FileBytes(At("pairs.txt")), "a*x\r\nb*y\r\n");
  LoadListPair(PathText("pairs.txt"), form_.list, form_.second);
  EXPECT_EQ(Entries(form_.list), Shown({u"a", u"b", u"a", u"b"}));
  EXPECT_EQ(Entries(form_.second), Shown({u"x", u"y", u"x", u"y"}));
}

TEST_F(Lists, PairsOfAShorterSecondListHaveAnEmptySecondPart) {
  Fill(form_.list, {u"a", u"b", u"c"});
  Fill(form_.second, {u"x"});
  SaveListPair(PathText("pairs.txt"), form_.list, form_.second);
  // The first list sets the number of lines. The star is written even with nothing after it.
  EXPECT_EQ(FileBytes(At("pairs.txt")), "a*x\r\nb*\r\nc*\r\n");
}

TEST_F(Lists, APairFieldWithoutAStarKeepsTheListsPaired) {
  // Each field adds one entry to both lists, an empty one where a part is lacking, so equal
  // indexes stay a pair. "k*v*w" splits at its first star into "k" and "v*w".
  PutFile(At("pairs.txt"), "solo\r\nk*v*w\r\n*only second\r\n");
  LoadListPair(PathText("pairs.txt"), form_.list, form_.second);
  EXPECT_EQ(Entries(form_.list), Shown({u"solo", u"k", u""}));
  EXPECT_EQ(Entries(form_.second), Shown({u"", u"v*w", u"only second"}));
}

TEST_F(Lists, AClickWaitingWhenALoadBeginsIsHandledDuringIt) {
  PutFile(At("list.txt"), "a\r\nb\r\n");
  std::vector<std::int32_t> countsAtClick;
  form_.label.Click = [&] { countsAtClick.push_back(form_.list.ListCount()); };
  // Posted messages wait in the queue until something handles them. The test does not do so
  // itself, so the handler can run only if LoadList lets waiting messages through.
  win::PostMessageA(form_.label.hwnd(), win::WM_LBUTTONDOWN, 0, 0);
  win::PostMessageA(form_.label.hwnd(), win::WM_LBUTTONUP, 0, 0);
  LoadList(PathText("list.txt"), form_.list);
  // One click, seen while the list was still empty: the messages were handled before the first
  // entry was added.
  EXPECT_EQ(countsAtClick, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(form_.list.ListCount(), 2);
}

// ------------------------------------------------ replacing a file

TEST_F(Lists, ASaveReplacesTheWholeOldFileAndLeavesNothingBeside) {
  // The old content is longer than the new, so writing over it without cutting the file would
  // leave a tail behind.
  PutFile(At("list.txt"), "a much longer old content\r\nsecond line\r\n");
  Fill(form_.list, {u"new"});
  SaveList(PathText("list.txt"), form_.list);
  EXPECT_EQ(FileBytes(At("list.txt")), "new\r\n");
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"list.txt"}));
}

// The longest paths the file routines take (259 characters) save, and so
// does a one-character name: the temporary file beside them is named
// within the same length.
TEST_F(Lists, ASaveToAPathAtTheLengthLimitWorks) {
  // The one added is for the separator before the name. With a folder path of 60 characters this
  // is 61, and a path of 259 needs a name of 198.
  const std::size_t folderLength = folder_.u16string().size() + 1;
  Fill(form_.list, {u"first", u"second"});
  for (const std::size_t length : {254u, 259u}) {
    SCOPED_TRACE(length);
    const std::string name(length - folderLength, 'n');
    ASSERT_EQ(PathText(name).size(), length);
    PutFile(At(name), "old\r\n");
    SaveList(PathText(name), form_.list);
    EXPECT_EQ(FileBytes(At(name)), "first\r\nsecond\r\n");
    EXPECT_EQ(Listing(folder_), (std::vector<std::string>{name}));
    // Removed so that the next round's listing can hold its own name alone.
    fs::remove(At(name));
  }
  // No file of this name exists yet, so this save creates one where the two above replaced one.
  SaveList(PathText("1"), form_.list);
  EXPECT_EQ(FileBytes(At("1")), "first\r\nsecond\r\n");
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"1"}));
}

// As on Windows, a name that differs in case names the same file, to load
// and to replace.
TEST_F(Lists, ANameInAnotherCaseIsTheSameFile) {
  PutFile(At("list.txt"), "a\r\nb\r\n");
  LoadList(PathText("LIST.TXT"), form_.list);
  EXPECT_EQ(Entries(form_.list), Shown({u"a", u"b"}));
  form_.list.AddItem(u"c");
  SaveList(PathText("List.Txt"), form_.list);
  EXPECT_EQ(FileBytes(At("list.txt")), "a\r\nb\r\nc\r\n");
  // The count is checked and not the name, which leaves open whose spelling the file keeps after
  // the save.
  EXPECT_EQ(Listing(folder_).size(), 1u);
}

TEST_F(Lists, AReadOnlyFileIsNotReplaced) {
  PutFile(At("list.txt"), "old\r\n");
  ASSERT_NE(win::SetFileAttributesA(Ansi(At("list.txt")).c_str(), win::FILE_ATTRIBUTE_READONLY), 0);
  Fill(form_.list, {u"new"});
  form_.text.SetText(u"new");
  SaveList(PathText("list.txt"), form_.list);
  SaveTextBox(form_.text, PathText("list.txt"));
  SaveListPair(PathText("list.txt"), form_.list, form_.second);
  EXPECT_EQ(FileBytes(At("list.txt")), "old\r\n");
  // The listing shows that a refused save also takes its temporary file away.
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"list.txt"}));
}

TEST_F(Lists, ASaveOverAFolderOrIntoAMissingFolderChangesNothing) {
  fs::create_directory(At("folder"));
  Fill(form_.list, {u"new"});
  SaveList(PathText("folder"), form_.list);
  // The missing folder is not created for the save; the listing below would show it.
  SaveList(PathText("missing") + u"/list.txt", form_.list);
  EXPECT_TRUE(fs::is_directory(At("folder")));
  EXPECT_TRUE(fs::is_empty(At("folder")));
  EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"folder"}));
}

// ------------------------------------------------------------ joining

struct JoinCase {
  Texts entries;
  std::u16string joined;
};
void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.entries.size() << " entries"; }

// Each case gets a fresh form, so the list holds the case's entries and nothing else.
class Join : public Lists, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(Join, PutsEachEntryInParentheses) {
  Fill(form_.list, GetParam().entries);
  EXPECT_EQ(JoinListInParentheses(form_.list), GetParam().joined);
}

// An empty first entry makes the whole result empty, whatever follows it, while an empty later
// entry is joined as "()".
INSTANTIATE_TEST_SUITE_P(Files, Join,
                         ::testing::Values(JoinCase{{}, u""}, JoinCase{{u"Jo"}, u"(Jo)"},
                                           JoinCase{{u"a", u"b", u"c"}, u"(a), (b), (c)"},
                                           JoinCase{{u"", u"b"}, u""},
                                           JoinCase{{u"a", u""}, u"(a), ()"}));

}  // namespace
}  // namespace tolvenar::testing
