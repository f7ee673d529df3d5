// The online mailbox: finding it among other windows, its page counts, the
// entries' second fields and tails, listings and opening entries.
#include <gtest/gtest.h>

#include "client/outcome.h"
#include "mailbox/internal/item_list.h"
#include "tests/sim/mailbox_fixture.h"

namespace tolvenar::testing {
namespace {

using MailboxWindow = MailboxTest;

// One row of the search table. The page counts default to 0, so a row that expects no mailbox also
// demands that all three counts read 0 rather than fail.
struct FindCase {
  std::string name;
  bool clientRunning = true;
  practice::MailboxScenario mailbox;
  bool found = false;
  std::int32_t page1 = 0, page2 = 0, page3 = 0;
};

class FindsTheMailbox : public MailboxTest, public ::testing::WithParamInterface<FindCase> {};

// The three counts are checked whether or not a mailbox is expected, since each count looks for
// the mailbox itself and must cope with finding none.
TEST_P(FindsTheMailbox, AndCountsItsPages) {
  const FindCase& c = GetParam();
  practice::Scenario scenario = WithClient();
  scenario.clientRunning = c.clientRunning;
  scenario.mailbox = c.mailbox;
  StartClient(scenario);
  const win::Hwnd mailbox = FindMailbox();
  if (c.found) {
    EXPECT_EQ(GetCaption(mailbox), u"Jo's Online Mailbox");
  } else {
    EXPECT_EQ(mailbox, 0u);
  }
  EXPECT_EQ(CountMailboxPage1(), c.page1);
  EXPECT_EQ(CountMailboxPage2(), c.page2);
  EXPECT_EQ(CountMailboxPage3(), c.page3);
}

practice::MailboxScenario Decoys(std::vector<practice::MailboxWindowSpec> mailboxes) {
  practice::MailboxScenario mailbox;
  mailbox.decoyTabControlWithoutPage = true;
  mailbox.decoyPageWithoutTabControl = true;
  mailbox.mailboxes = std::move(mailboxes);
  return mailbox;
}

const Texts kTwo = {"0\tA\tx", "1\tB\ty"};
const Texts kThree = {"0\tA\tx", "1\tB\ty", "2\tC\tz"};

INSTANTIATE_TEST_SUITE_P(
    Mailbox, FindsTheMailbox,
    ::testing::Values(
        FindCase{"NoClient", false, {}, false}, FindCase{"NoMailbox", true, {}, false},
        FindCase{"OnlyDecoys", true, Decoys({}), false},
        FindCase{"BehindDecoys", true, Decoys({{{kThree, kTwo, {"0\tA\tx"}}}}), true, 3, 2, 1},
        FindCase{"FirstOfTwo", true, Decoys({{{kTwo}}, {{kThree, kThree, kThree}}}), true, 2, 0, 0},
        // A tab control without a page fails, and the search goes on.
        FindCase{"PagelessFirst", true, Decoys({{{}}, {{kThree}}}), true, 3, 0, 0},
        FindCase{"TwoPages", true, Decoys({{{kThree, kTwo}}}), true, 3, 2, 0},
        FindCase{"EmptyPage", true, Decoys({{{{}, kTwo}}}), true, 0, 2, 0}),
    [](const auto& info) { return info.param.name; });

// An entry's text with the two parts expected from it. An entry with fewer than two tabs has no
// second field, and its whole text is the tail.
struct EntryCase {
  std::string name;
  std::string text;
  std::string secondField;
  std::string tail;
};

class SplitsAnEntry : public MailboxTest, public ::testing::WithParamInterface<EntryCase> {};

// The mailbox's and the saved-mail window's readers split alike.
TEST_P(SplitsAnEntry, IntoSecondFieldAndTail) {
  // The text under examination sits at index 1 behind an ordinary entry, so a reader that ignored
  // its index would return "first" or "entry" and fail.
  const EntryCase& c = GetParam();
  practice::Scenario scenario = WithClient();
  scenario.mailbox.mailboxes = {{{{"0\tfirst\tentry", c.text}}}};
  scenario.mailbox.savedMail = true;
  scenario.mailbox.savedEntries = {"0\tfirst\tentry", c.text};
  StartClient(scenario);
  EXPECT_EQ(ansi::FromUtf16(GetMailboxItemSecondField(1)), c.secondField);
  EXPECT_EQ(ansi::FromUtf16(GetMailboxItemTail(1)), c.tail);
  EXPECT_EQ(ansi::FromUtf16(GetSavedMailSecondField(1)), c.secondField);
  EXPECT_EQ(ansi::FromUtf16(GetSavedMailTail(1)), c.tail);
}

INSTANTIATE_TEST_SUITE_P(
    Mailbox, SplitsAnEntry,
    ::testing::Values(EntryCase{"ThreeTabs", "a\tb\tc\td", "b", "c\td"},
                      EntryCase{"OneTab", "a\tb", "", "a\tb"}, EntryCase{"NoTab", "abc", "", "abc"},
                      EntryCase{"TwoTabsThenX", "\t\tx", "", "x"},
                      EntryCase{"EmptyTail", "a\tb\t", "b", ""}, EntryCase{"Empty", "", "", ""},
                      EntryCase{"CodePage", "1\tJos\xe9\tCaf\xe9", "Jos\xe9", "Caf\xe9"}),
    [](const auto& info) { return info.param.name; });

// With two entries, index 2 is the first one past the end. The closing read of index 1 shows that
// the mailbox was readable all along, so the empty results came from the indexes.
TEST_F(MailboxWindow, ReadersGiveEmptyOutsideTheList) {
  StartWithPages({kTwo});
  for (std::int32_t n : {2, -1, 1000}) {
    EXPECT_EQ(GetMailboxItemSecondField(n), u"") << n;
    EXPECT_EQ(GetMailboxItemTail(n), u"") << n;
  }
  EXPECT_EQ(GetMailboxItemTail(1), u"y");
}

TEST_F(MailboxWindow, ReadersGiveEmptyWithoutMailbox) {
  StartClient("default");
  EXPECT_EQ(GetMailboxItemSecondField(0), u"");
  EXPECT_EQ(GetMailboxItemTail(0), u"");
}

TEST_F(MailboxWindow, ListingAppendsEachPagesTails) {
  StartWithPages({kTwo, {}, {"0\tD\tw\tv"}});
  form_.list.AddItem(u"already there");
  ListMailboxPage1(form_.list);
  ListMailboxPage2(form_.list);  // an empty page adds nothing
  ListMailboxPage3(form_.list);
  EXPECT_EQ(Entries(form_.list), "[already there][x][y][w\\tv]");
}

TEST_F(MailboxWindow, ListingWithoutMailboxLeavesTheList) {
  StartClient("default");
  form_.list.AddItem(u"kept");
  ListMailboxPage1(form_.list);
  EXPECT_EQ(Entries(form_.list), "[kept]");
}

// The application's own handlers run between entries; what they remove is
// not listed as empty entries.
TEST_F(MailboxWindow, ListingEndsWhereEntriesWentMeanwhile) {
  StartWithPages({{"0\tA\ta", "1\tB\tb", "2\tC\tc", "3\tD\td", "4\tE\te"}});
  int clicks = 0;
  form_.label.Click = [&] {
    ++clicks;
    RemoveMailboxItem(3);
    RemoveMailboxItem(3);
  };
  win::PostMessageA(form_.label.hwnd(), win::WM_LBUTTONDOWN, 0, 0);
  win::PostMessageA(form_.label.hwnd(), win::WM_LBUTTONUP, 0, 0);
  ListMailboxPage1(form_.list);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Entries(form_.list), "[a][b][c]");
}

struct OpenCase {
  std::string name;
  int page;
  std::int32_t n;
  Texts opened;
};

class OpensAnEntry : public MailboxTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpensAnEntry, WithEnterOnItsList) {
  const OpenCase& c = GetParam();
  StartWithPages({kThree, kTwo});
  win::sim::StartCallRecord();
  const auto open = c.page == 1   ? OpenMailboxPage1Item
                    : c.page == 2 ? OpenMailboxPage2Item
                                  : OpenMailboxPage3Item;
  open(c.n);
  // Recording stops before the client runs, so the record holds only what the opening routine did
  // itself. The transcript needs the client's turn, because the keys are posted.
  win::sim::StopCallRecord();
  LetClientRun();
  EXPECT_EQ(Recorded("open"), c.opened);
  // A refused index must not move the selection either, so the range check has to come before
  // LB_SETCURSEL.
  if (c.opened.empty()) {
    for (const auto& line : Calls())
      EXPECT_EQ(line.find("LB_SETCURSEL"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Mailbox, OpensAnEntry,
                         ::testing::Values(OpenCase{"FirstPage", 1, 2, {"mailbox page 1|2\tC\tz"}},
                                           OpenCase{"SecondPage", 2, 0, {"mailbox page 2|0\tA\tx"}},
                                           OpenCase{"AtTheCount", 1, 3, {}},
                                           OpenCase{"Negative", 1, -1, {}},
                                           OpenCase{"MissingThirdPage", 3, 0, {}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MailboxWindow, OpeningPostsEnterToTheList) {
  StartWithPages({kThree, kTwo});
  win::sim::StartCallRecord();
  OpenMailboxPage2Item(1);
  win::sim::StopCallRecord();
  EXPECT_EQ(Calls(), (Texts{
                         R"(SendMessageA _AOL_Tree "" LB_GETCOUNT 0 zero32)",
                         R"(SendMessageA _AOL_Tree "" LB_SETCURSEL 1 zero32)",
                         R"(SendMessageA _AOL_Tree "" LB_GETCURSEL 0 zero32)",
                         R"(PostMessageA _AOL_Tree "" WM_KEYDOWN 13 0)",
                         R"(PostMessageA _AOL_Tree "" WM_KEYUP 13 0)",
                     }));
  // Posted: the client has not opened it yet.
  EXPECT_TRUE(Recorded("open").empty());
  LetClientRun();
  EXPECT_EQ(Recorded("open"), (Texts{"mailbox page 2|1\tB\ty"}));
}

}  // namespace
}  // namespace tolvenar::testing

namespace tolvenar::testing {
namespace {

// A list can claim any length for an entry: past the read limit the entry
// reads as empty and is never fetched (the 32-bit program would die
// allocating what it claims); the entries around it read as ever.
TEST_F(MailboxTest, AnEntryClaimingMoreThanTheReadLimitReadsAsEmpty) {
  practice::Scenario scenario;
  ASSERT_TRUE(practice::Scenario::Named("mailbox-overstated", scenario));
  StartClient(scenario);
  win::sim::StartCallRecord();
  EXPECT_EQ(GetMailboxItemSecondField(1), u"");
  EXPECT_EQ(GetMailboxItemTail(1), u"");
  EXPECT_EQ(GetSavedMailTail(1), u"");
  ListMailboxPage1(form_.list);
  win::sim::StopCallRecord();
  EXPECT_EQ(Entries(form_.list), "[x][][x][z]");
  for (const std::string& call : Calls())
    EXPECT_EQ(call.find("LB_GETTEXT 1 "), std::string::npos) << call;
  // The empty second field ends the scan there, as any would.
  RemoveMailboxDuplicates(form_, 0);
  RemoveSavedMailDuplicates(form_, 0);
  EXPECT_EQ(CountMailboxPage1(), 3);
  EXPECT_EQ(CountSavedMail(), 3);
  EXPECT_EQ(Recorded("remove"), (Texts{"mailbox page 1|2\tA\tx", "Incoming/Saved Mail|2\tA\tx"}));
}

// A list that claims 0x7FFFFFFF entries, each past the real ones reading
// as empty: every walk over it stops at the largest list, ends, and says
// it could not go through them all, with the count claimed.
TEST_F(MailboxTest, AListOverstatingItsCountIsWalkedOnlySoFar) {
  practice::Scenario scenario;
  ASSERT_TRUE(practice::Scenario::Named("mailbox-count-overstated", scenario));
  StartClient(scenario);
  const auto stoppedShort = [] {
    return LastOutcome() == Outcome::Failed &&
           LastOutcomeReason().find("2147483647") != std::string::npos;
  };
  ListMailboxPage1(form_.list);
  EXPECT_EQ(form_.list.ListCount(), item_list::kLargestList);
  EXPECT_TRUE(stoppedShort()) << LastOutcomeReason();
  form_.list.Clear();
  ListSavedMail(form_.list);
  EXPECT_EQ(form_.list.ListCount(), item_list::kLargestList);
  EXPECT_TRUE(stoppedShort()) << LastOutcomeReason();

  RemoveMailboxItemsMatching(u"b");
  EXPECT_TRUE(stoppedShort()) << LastOutcomeReason();
  RemoveMailboxItemsNotMatching(u"a");
  EXPECT_TRUE(stoppedShort()) << LastOutcomeReason();
  RemoveMailboxDuplicates(form_, 0);
  EXPECT_TRUE(stoppedShort()) << LastOutcomeReason();
  RemoveSavedMailDuplicates(form_, 0);
  EXPECT_TRUE(stoppedShort()) << LastOutcomeReason();
  EXPECT_EQ(Recorded("remove"), (Texts{"mailbox page 1|1\tB\ty", "mailbox page 1|2\tA\tx",
                                       "Incoming/Saved Mail|2\tA\tx"}));
}

}  // namespace
}  // namespace tolvenar::testing
