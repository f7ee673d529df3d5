// The removal loops over lists that the client changes under them: mail
// arriving at the top, in the middle and at the end, an entry the client
// takes away itself, the clicked entry going only later, and changes
// between the loop's read and its click. Whatever happens, no entry goes
// that should stay, and the loop ends.
#include <gtest/gtest.h>

#include "client/outcome.h"
#include "client/wait.h"
#include "tests/sim/mailbox_fixture.h"
#include "text/text.h"

namespace tolvenar::testing {
namespace {

using Kind = practice::ListChange::Kind;

// Picks the removal routine and, for saved mail, the list it works on. The two matching scans look
// for "a" in the second field.
enum class Scan { kDuplicates, kSavedDuplicates, kMatching, kNotMatching };

struct ChangingCase {
  std::string name;
  Scan scan;
  Texts entries;
  std::vector<practice::ListChange> changes;
  Texts removed;  // what the remove icon took, in order
  Texts left;     // once the client has done what it does late
};

practice::ListChange AtClick(int click, Kind kind, int position = -1, std::string entry = "") {
  practice::ListChange change;
  change.atClick = click;
  change.kind = kind;
  change.position = position;
  change.entry = std::move(entry);
  return change;
}

practice::ListChange AtSelection(int selection, Kind kind, int position, std::string entry = "") {
  practice::ListChange change = AtClick(0, kind, position, std::move(entry));
  change.atSelection = selection;
  return change;
}

// The clicked entry stays in the list for a while: for `afterReads` more reads, or for `afterMs`
// milliseconds. The loop meanwhile sees an entry that it has already removed.
practice::ListChange Late(int click, int afterReads, std::uint32_t afterMs) {
  practice::ListChange change = AtClick(click, Kind::kRemoveLate);
  change.afterReads = afterReads;
  change.afterMs = afterMs;
  return change;
}

// The second field of an ANSI entry text, and everything after it.
std::string Key(const std::string& entry) {
  // Two entries are duplicates when this part agrees: "1\tA\tx" and "2\tA\tx" both give "A\tx". An
  // entry without a tab is its own key.
  const std::size_t first = entry.find('\t');
  return first == std::string::npos ? entry : entry.substr(first + 1);
}

// "1\tA\tx" gives "A". Where no second tab follows, the rest of the entry is the field.
std::string SecondField(const std::string& entry) {
  const std::string key = Key(entry);
  return key.substr(0, key.find('\t'));
}

class ChangingList : public MailboxTest, public ::testing::WithParamInterface<ChangingCase> {
 protected:
  void StartChanging(const ChangingCase& c) {
    practice::Scenario scenario = WithClient();
    if (c.scan == Scan::kSavedDuplicates) {
      scenario.mailbox.savedMail = true;
      scenario.mailbox.savedEntries = c.entries;
      scenario.mailbox.savedChanges = c.changes;
    } else {
      scenario.mailbox.mailboxes = {{{c.entries}, 7, c.changes}};
    }
    StartClient(scenario);
  }
  void RunScan(Scan scan) {
    switch (scan) {
      case Scan::kDuplicates: RemoveMailboxDuplicates(form_, -1); break;
      case Scan::kSavedDuplicates: RemoveSavedMailDuplicates(form_, -1); break;
      case Scan::kMatching: RemoveMailboxItemsMatching(u"a"); break;
      case Scan::kNotMatching: RemoveMailboxItemsNotMatching(u"a"); break;
    }
  }
  static Texts Removed() {
    Texts removed;
    for (const std::string& line : Recorded("remove"))
      removed.push_back(line.substr(line.find('|') + 1));
    return removed;
  }
};

TEST_P(ChangingList, RemovesOnlyWhatItMeansAndEnds) {
  const ChangingCase& c = GetParam();
  StartChanging(c);
  RunScan(c.scan);
  EXPECT_FALSE(LastWaitTimedOut());
  EXPECT_EQ(Caption(), "Mail Tools");
  win::sim::RunUntil(win::sim::NowMs() + 2000);  // what the client does late
  const Texts left = c.scan == Scan::kSavedDuplicates ? SavedMail() : Page1();
  const Texts removed = Removed();
  EXPECT_EQ(removed, c.removed);
  EXPECT_EQ(left, c.left);
  for (const std::string& entry : removed) {
    if (c.scan == Scan::kMatching || c.scan == Scan::kNotMatching) {
      EXPECT_EQ(LowerCase(ansi::ToUtf16(SecondField(entry))) == u"a", c.scan == Scan::kMatching)
          << "removed outside the match: " << entry;
    } else {
      // A duplicate goes only while an entry like it stays.
      const bool kept =
          std::any_of(left.begin(), left.end(), [&](auto& e) { return Key(e) == Key(entry); });
      EXPECT_TRUE(kept) << "removed without a duplicate left: " << entry;
    }
  }
}

const Texts kThreeOfA = {"0\tA\tx", "1\tA\tx", "2\tA\tx", "3\tB\tunique"};

INSTANTIATE_TEST_SUITE_P(
    Mailbox, ChangingList,
    ::testing::Values(ChangingCase{"DuplicatesMailArrivesAtTheEnd",
                                   Scan::kDuplicates,
                                   kThreeOfA,
                                   {AtClick(1, Kind::kArrive, -1, "4\tD\tnew")},
                                   {"1\tA\tx", "2\tA\tx"},
                                   {"0\tA\tx", "3\tB\tunique", "4\tD\tnew"}},
                      ChangingCase{"DuplicatesMailArrivesAtTheTop",
                                   Scan::kDuplicates,
                                   kThreeOfA,
                                   {AtClick(1, Kind::kArrive, 0, "4\tD\ttop")},
                                   {"1\tA\tx", "2\tA\tx"},
                                   {"4\tD\ttop", "0\tA\tx", "3\tB\tunique"}},
                      ChangingCase{"DuplicatesMailArrivesInTheMiddle",
                                   Scan::kDuplicates,
                                   kThreeOfA,
                                   {AtClick(1, Kind::kArrive, 1, "4\tD\tmid")},
                                   {"1\tA\tx", "2\tA\tx"},
                                   {"0\tA\tx", "4\tD\tmid", "3\tB\tunique"}},
                      // The last "A" is no longer anyone's duplicate: it stays.
                      ChangingCase{"DuplicatesClientTakesTheEarlierAway",
                                   Scan::kDuplicates,
                                   kThreeOfA,
                                   {AtClick(1, Kind::kWithdraw, 0)},
                                   {"1\tA\tx"},
                                   {"2\tA\tx", "3\tB\tunique"}},
                      ChangingCase{"DuplicatesClickedEntryGoesAFewReadsLater",
                                   Scan::kDuplicates,
                                   kThreeOfA,
                                   {Late(1, 2, 0)},
                                   {"1\tA\tx", "2\tA\tx"},
                                   {"0\tA\tx", "3\tB\tunique"}},
                      ChangingCase{"DuplicatesClickedEntryGoesAfterTheScan",
                                   Scan::kDuplicates,
                                   kThreeOfA,
                                   {Late(1, 0, 500)},
                                   {"1\tA\tx", "2\tA\tx"},
                                   {"0\tA\tx", "3\tB\tunique"}},
                      ChangingCase{"DuplicatesMailArrivesBetweenReadAndClick",
                                   Scan::kDuplicates,
                                   {"0\tA\tx", "1\tB\tunique", "2\tA\tx"},
                                   {AtSelection(1, Kind::kArrive, 0, "3\tC\ttop")},
                                   {"2\tA\tx"},
                                   {"3\tC\ttop", "0\tA\tx", "1\tB\tunique"}},
                      ChangingCase{"DuplicatesEarlierGoesBetweenReadAndClick",
                                   Scan::kDuplicates,
                                   {"0\tA\tx", "1\tB\tunique", "2\tA\tx", "3\tC\tz"},
                                   {AtSelection(1, Kind::kWithdraw, 0)},
                                   {},
                                   {"1\tB\tunique", "2\tA\tx", "3\tC\tz"}},
                      ChangingCase{"SavedMailArrivesAtTheEnd",
                                   Scan::kSavedDuplicates,
                                   kThreeOfA,
                                   {AtClick(1, Kind::kArrive, -1, "4\tD\tnew")},
                                   {"1\tA\tx", "2\tA\tx"},
                                   {"0\tA\tx", "3\tB\tunique", "4\tD\tnew"}},
                      ChangingCase{"SavedMailArrivesBetweenReadAndClick",
                                   Scan::kSavedDuplicates,
                                   {"0\tA\tx", "1\tB\tunique", "2\tA\tx"},
                                   {AtSelection(1, Kind::kArrive, 0, "3\tC\ttop")},
                                   {"2\tA\tx"},
                                   {"3\tC\ttop", "0\tA\tx", "1\tB\tunique"}},
                      ChangingCase{"MatchingMailArrivesAtTheEnd",
                                   Scan::kMatching,
                                   kThreeOfA,
                                   {AtClick(1, Kind::kArrive, -1, "4\tD\tnew")},
                                   {"0\tA\tx", "1\tA\tx", "2\tA\tx"},
                                   {"3\tB\tunique", "4\tD\tnew"}},
                      ChangingCase{"MatchingMailArrivesBetweenReadAndClick",
                                   Scan::kMatching,
                                   {"0\tA\tx", "1\tB\tunique", "2\tA\tx"},
                                   {AtSelection(1, Kind::kArrive, 0, "3\tC\ttop")},
                                   {"0\tA\tx", "2\tA\tx"},
                                   {"3\tC\ttop", "1\tB\tunique"}},
                      ChangingCase{"MatchingClickedEntryGoesAReadLater",
                                   Scan::kMatching,
                                   {"0\tA\tx", "1\tA\tx", "2\tB\ty", "3\tA\tx"},
                                   {Late(1, 1, 0)},
                                   {"0\tA\tx", "1\tA\tx", "3\tA\tx"},
                                   {"2\tB\ty"}},
                      ChangingCase{"MatchingClickedEntryGoesAfterTheScan",
                                   Scan::kMatching,
                                   {"0\tA\tx", "1\tA\tx", "2\tB\ty"},
                                   {Late(1, 0, 500)},
                                   {"0\tA\tx", "1\tA\tx"},
                                   {"2\tB\ty"}},
                      // The member clicks another entry between the selection and the
                      // Delete click: the entry meant is selected again and goes alone.
                      ChangingCase{"MatchingMemberSelectsAnother",
                                   Scan::kMatching,
                                   {"0\tKeep\tk", "1\tA\tspam", "2\tAnn\tx", "3\tAnn\tx"},
                                   {AtSelection(1, Kind::kMemberSelects, 0)},
                                   {"1\tA\tspam"},
                                   {"0\tKeep\tk", "2\tAnn\tx", "3\tAnn\tx"}},
                      ChangingCase{"NotMatchingMemberSelectsAnother",
                                   Scan::kNotMatching,
                                   {"0\tA\tx", "1\tB\ty", "2\tA\tz"},
                                   {AtSelection(1, Kind::kMemberSelects, 0)},
                                   {"1\tB\ty"},
                                   {"0\tA\tx", "2\tA\tz"}},
                      ChangingCase{"DuplicatesMemberSelectsAnother",
                                   Scan::kDuplicates,
                                   {"0\tKeep\tk", "1\tA\tx", "2\tA\tx"},
                                   {AtSelection(1, Kind::kMemberSelects, 0)},
                                   {"2\tA\tx"},
                                   {"0\tKeep\tk", "1\tA\tx"}},
                      ChangingCase{"SavedMemberSelectsAnother",
                                   Scan::kSavedDuplicates,
                                   {"0\tKeep\tk", "1\tA\tx", "2\tA\tx"},
                                   {AtSelection(1, Kind::kMemberSelects, 0)},
                                   {"2\tA\tx"},
                                   {"0\tKeep\tk", "1\tA\tx"}},
                      // Identical copies, and mail at the first click: the count stays as
                      // it was, yet the clicked copy went.
                      ChangingCase{"MatchingIdenticalCopiesMailArrivesAtTheFirstClick",
                                   Scan::kMatching,
                                   {"\tA\tx", "\tA\tx", "3\tB\tu"},
                                   {AtClick(1, Kind::kArrive, -1, "9\tC\tnew")},
                                   {"\tA\tx", "\tA\tx"},
                                   {"3\tB\tu", "9\tC\tnew"}},
                      // The client sorts the list afresh at the first click: a matching
                      // entry moves up behind the scan, and a pair turns round.
                      ChangingCase{"MatchingClientResortsAtAClick",
                                   Scan::kMatching,
                                   {"0\tB\tb", "1\tA\tx", "2\tC\tc", "3\tA\tz"},
                                   {AtClick(1, Kind::kResort)},
                                   {"1\tA\tx", "3\tA\tz"},
                                   {"2\tC\tc", "0\tB\tb"}},
                      ChangingCase{
                          "DuplicatesClientResortsAtAClick",
                          Scan::kDuplicates,
                          {"0\tA\tx", "1\tB\ty", "2\tA\tx", "3\tB\ty", "4\tC\tz", "5\tC\tz"},
                          {AtClick(1, Kind::kResort)},
                          {"2\tA\tx", "3\tB\ty", "4\tC\tz"},
                          {"5\tC\tz", "1\tB\ty", "0\tA\tx"}},
                      ChangingCase{"NotMatchingEntryGoesBetweenReadAndClick",
                                   Scan::kNotMatching,
                                   {"0\tA\tx", "1\tB\tu", "2\tA\tx", "3\tC\tz"},
                                   {AtSelection(1, Kind::kWithdraw, 0)},
                                   {"1\tB\tu", "3\tC\tz"},
                                   {"2\tA\tx"}}),
    [](const auto& info) { return info.param.name; });

// A member who keeps selecting "Keep" whenever the call selects: nothing is
// clicked on the member's selection, nothing is removed, the call ends and
// says it did not do its job.
enum class Act {
  kMatching,
  kDuplicates,
  kSavedDuplicates,
  kRemove,
  kRemoveSaved,
  kOpen,
  kOpenSaved
};

struct MemberCase {
  std::string name;
  Act act;
  bool everySelection;  // the member clicks at each selection, not once
  Texts removed, opened;
  Outcome outcome;
};

class MemberSelects : public MailboxTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(MemberSelects, NoClickGoesToTheMembersSelection) {
  const MemberCase& c = GetParam();
  practice::ListChange click = AtSelection(1, Kind::kMemberSelects, 0);
  click.everyClickFrom = c.everySelection;
  const Texts entries = {"0\tKeep\tk", "1\tA\tx", "2\tA\tx"};
  practice::Scenario scenario = WithClient();
  scenario.mailbox.mailboxes = {{{entries}, 7, {click}}};
  scenario.mailbox.savedMail = true;
  scenario.mailbox.savedEntries = entries;
  scenario.mailbox.savedChanges = {click};
  StartClient(scenario);
  switch (c.act) {
    case Act::kMatching: RemoveMailboxItemsMatching(u"a"); break;
    case Act::kDuplicates: RemoveMailboxDuplicates(form_, -1); break;
    case Act::kSavedDuplicates: RemoveSavedMailDuplicates(form_, -1); break;
    case Act::kRemove: RemoveMailboxItem(1); break;
    case Act::kRemoveSaved: RemoveSavedMailItem(1); break;
    case Act::kOpen: OpenMailboxPage1Item(1); break;
    case Act::kOpenSaved: OpenSavedMailItem(1); break;
  }
  const Outcome outcome = LastOutcome();
  LetClientRun();
  Texts removed, opened;
  for (const std::string& line : Recorded("remove"))
    removed.push_back(line.substr(line.find('|') + 1));
  for (const std::string& line : Recorded("open"))
    opened.push_back(line.substr(line.find('|') + 1));
  EXPECT_EQ(removed, c.removed);
  EXPECT_EQ(opened, c.opened);
  EXPECT_EQ(std::string(OutcomeName(outcome)), OutcomeName(c.outcome));
  EXPECT_FALSE(LastWaitTimedOut());
}

const Texts kNone = {};
const Texts kSecond = {"1\tA\tx"};

INSTANTIATE_TEST_SUITE_P(
    Mailbox, MemberSelects,
    ::testing::Values(
        MemberCase{"RemoveOnce", Act::kRemove, false, kSecond, kNone, Outcome::Done},
        MemberCase{"RemoveSavedOnce", Act::kRemoveSaved, false, kSecond, kNone, Outcome::Done},
        MemberCase{"OpenOnce", Act::kOpen, false, kNone, kSecond, Outcome::Done},
        MemberCase{"OpenSavedOnce", Act::kOpenSaved, false, kNone, kSecond, Outcome::Done},
        MemberCase{"RemoveAlways", Act::kRemove, true, kNone, kNone, Outcome::NotFound},
        MemberCase{"RemoveSavedAlways", Act::kRemoveSaved, true, kNone, kNone, Outcome::NotFound},
        MemberCase{"OpenAlways", Act::kOpen, true, kNone, kNone, Outcome::NotFound},
        MemberCase{"OpenSavedAlways", Act::kOpenSaved, true, kNone, kNone, Outcome::NotFound},
        MemberCase{"MatchingAlways", Act::kMatching, true, kNone, kNone, Outcome::NotFound},
        MemberCase{"DuplicatesAlways", Act::kDuplicates, true, kNone, kNone, Outcome::NotFound},
        MemberCase{"SavedDuplicatesAlways", Act::kSavedDuplicates, true, kNone, kNone,
                   Outcome::NotFound}),
    [](const auto& info) { return info.param.name; });

// A client that takes no entry away at the clicks: the loops end, and say
// at the limit that the entries did not go.
TEST_F(MailboxTest, ClicksTheClientNeverTakesEndAtTheLimit) {
  for (Scan scan : {Scan::kDuplicates, Scan::kMatching}) {
    practice::ListChange never = Late(1, 0, 0);
    never.everyClickFrom = true;
    practice::Scenario scenario = WithClient();
    scenario.mailbox.mailboxes = {{{{"0\tA\tx", "1\tA\tx", "2\tB\ty"}}, 7, {never}}};
    StartClient(scenario);
    ASSERT_TRUE(SetWaitLimit(2'000));
    const std::uint64_t start = win::sim::NowMs();
    if (scan == Scan::kDuplicates) {
      RemoveMailboxDuplicates(form_, -1);
    } else {
      RemoveMailboxItemsMatching(u"a");
    }
    const std::uint64_t took = win::sim::NowMs() - start;
    SetWaitLimit(kDefaultWaitLimitMs);
    EXPECT_EQ(std::string(OutcomeName(LastOutcome())), "timed-out");
    EXPECT_LE(took, 2'500u);
    EXPECT_EQ(Page1().size(), 3u);
    EXPECT_EQ(Caption(), "Mail Tools");
    win::sim::RunOnThread(client_, [] { practice::Stop(); });
  }
}

// A client that brings another copy with every removal, slowly: the scan
// ends at the wait limit, says so, and leaves the entries that must stay.
TEST_F(MailboxTest, ScanOfAListThatNeverSettlesEndsAtTheLimit) {
  for (Scan scan : {Scan::kDuplicates, Scan::kMatching}) {
    practice::ListChange copy = AtClick(1, Kind::kArrive, -1, "\tA\tx");
    copy.everyClickFrom = true;
    copy.clickTakesMs = 100;
    practice::Scenario scenario = WithClient();
    scenario.mailbox.mailboxes = {{{{"0\tA\tx", "1\tA\tx", "2\tB\tunique"}}, 7, {copy}}};
    StartClient(scenario);
    ASSERT_TRUE(SetWaitLimit(3000));
    const std::uint64_t start = win::sim::NowMs();
    if (scan == Scan::kDuplicates) {
      RemoveMailboxDuplicates(form_, -1);
    } else {
      RemoveMailboxItemsMatching(u"a");
    }
    const std::uint64_t took = win::sim::NowMs() - start;
    SetWaitLimit(kDefaultWaitLimitMs);
    EXPECT_TRUE(LastWaitTimedOut());
    EXPECT_GE(took, 3000u);
    EXPECT_LT(took, 3500u);
    const Texts left = Page1();
    EXPECT_NE(std::find(left.begin(), left.end(), "2\tB\tunique"), left.end());
    if (scan == Scan::kDuplicates) {
      EXPECT_EQ(left.front(), "0\tA\tx");
      EXPECT_EQ(Caption(), "Mail Tools");
    }
    win::sim::RunOnThread(client_, [] { practice::Stop(); });
  }
}

}  // namespace
}  // namespace tolvenar::testing
