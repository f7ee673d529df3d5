// Removing entries of the mailbox's first page: one by index, by second
// field (matching or not), and later duplicates, with the progress shown in
// a form's caption.
#include <gtest/gtest.h>

#include <cstdio>

#include "mailbox/internal/item_list.h"
#include "platform/call_record.h"
#include "sessions/rereading_duplicates.h"
#include "tests/sim/mailbox_fixture.h"

namespace tolvenar::testing {
namespace {

using MailboxRemoval = MailboxTest;

// The entry is read before the selection and again after it, and the
// selection asked for just before the click.
TEST_F(MailboxRemoval, OneEntrySelectedThenTheSeventhIconClicked) {
  StartWithPages({{"0\tA\tx", "1\tB\ty", "2\tC\tz"}});
  win::sim::StartCallRecord();
  RemoveMailboxItem(1);
  win::sim::StopCallRecord();
  EXPECT_EQ(Calls(), Joined({
                         {
                             R"(SendMessageA _AOL_Tree "" LB_GETCOUNT 0 zero32)",
                             R"(SendMessageA _AOL_Tree "" LB_GETTEXTLEN 1 zero32)",
                             R"(SendMessageA _AOL_Tree "" LB_GETTEXT 1 buffer)",
                         },
                         RemovalOf(1),
                     }));
  EXPECT_EQ(Page1(), (Texts{"0\tA\tx", "2\tC\tz"}));
  EXPECT_EQ(Recorded("remove"), (Texts{"mailbox page 1|1\tB\ty"}));
}

TEST_F(MailboxRemoval, OneEntryOutsideTheListIsLeftAlone) {
  StartWithPages({{"0\tA\tx", "1\tB\ty"}});
  for (std::int32_t n : {2, -1}) {
    win::sim::StartCallRecord();
    RemoveMailboxItem(n);
    win::sim::StopCallRecord();
    EXPECT_EQ(Calls(), (Texts{R"(SendMessageA _AOL_Tree "" LB_GETCOUNT 0 zero32)"})) << n;
  }
  EXPECT_EQ(Page1().size(), 2u);
}

struct BySecondFieldCase {
  std::string name;
  Texts entries;
  std::string text;
  bool removeMatches;
  Texts left;
};

class RemovesBySecondField : public MailboxTest,
                             public ::testing::WithParamInterface<BySecondFieldCase> {};

TEST_P(RemovesBySecondField, AndKeepsTheRest) {
  const BySecondFieldCase& c = GetParam();
  StartWithPages({c.entries, {"0\tBob\tother page"}});
  const std::u16string text = ansi::ToUtf16(c.text);
  win::sim::StartCallRecord();
  if (c.removeMatches) {
    RemoveMailboxItemsMatching(text);
  } else {
    RemoveMailboxItemsNotMatching(text);
  }
  win::sim::StopCallRecord();
  EXPECT_EQ(Page1(), c.left);
  EXPECT_EQ(ListEntries(PageList(2)).size(), 1u);
  // One click for each entry that went, none past the list's end.
  std::size_t clicks = 0;
  for (const auto& line : Calls()) clicks += line.find("WM_LBUTTONUP") != std::string::npos;
  EXPECT_EQ(clicks, c.entries.size() - c.left.size());
}

const Texts kBobs = {"0\tbob\ta", "1\tBobby\tb", "2\tBOB\tc", "3\tBob\td", "4\tAnn\te"};

INSTANTIATE_TEST_SUITE_P(
    Mailbox, RemovesBySecondField,
    ::testing::Values(
        // The neighbours 2 and 3 both go: the index is read again.
        BySecondFieldCase{"MatchingIgnoresCase", kBobs, "Bob", true, {"1\tBobby\tb", "4\tAnn\te"}},
        BySecondFieldCase{"MatchingAll", {"0\tA\tx", "1\ta\ty"}, "A", true, {}},
        BySecondFieldCase{"MatchingNone", {"0\tA\tx"}, "B", true, {"0\tA\tx"}},
        BySecondFieldCase{
            "MatchingEmptyText", {"x", "0\tA\tx", "\t\ty", "1\ta"}, "", true, {"0\tA\tx"}},
        BySecondFieldCase{"MatchingEmptyTextAll", {"x", "y"}, "", true, {}},
        BySecondFieldCase{
            "NotMatchingIgnoresCase", kBobs, "BOB", false, {"0\tbob\ta", "2\tBOB\tc", "3\tBob\td"}},
        BySecondFieldCase{
            "NotMatchingAllMatch", {"0\tA\tx", "1\ta\ty"}, "a", false, {"0\tA\tx", "1\ta\ty"}},
        // The scan ends at the first empty second field.
        BySecondFieldCase{"NotMatchingStopsAtEmpty",
                          {"0\tB\tx", "1\tA\ty", "no second field", "3\tC\tz"},
                          "a",
                          false,
                          {"1\tA\ty", "no second field", "3\tC\tz"}}),
    [](const auto& info) { return info.param.name; });

struct DuplicatesCase {
  std::string name;
  Texts entries;
  Texts left;
};

class RemovesDuplicates : public MailboxTest,
                          public ::testing::WithParamInterface<DuplicatesCase> {};

// The flag -1 turns the progress on, so the caption changes during the scan and the last check
// shows that it was put back.
TEST_P(RemovesDuplicates, KeepingTheEarlierOfEachPair) {
  const DuplicatesCase& c = GetParam();
  StartWithPages({c.entries});
  RemoveMailboxDuplicates(form_, -1);
  EXPECT_EQ(Page1(), c.left);
  EXPECT_EQ(Caption(), "Mail Tools");
}

INSTANTIATE_TEST_SUITE_P(
    Mailbox, RemovesDuplicates,
    ::testing::Values(
        DuplicatesCase{
            "AtZeroTwoThree", {"0\tA\tx", "1\tB\tx", "2\tA\tx", "3\tA\tx"}, {"0\tA\tx", "1\tB\tx"}},
        DuplicatesCase{"TailsDifferInCase", {"0\tA\tx y", "1\tA\tX y"}, {"0\tA\tx y", "1\tA\tX y"}},
        DuplicatesCase{"SecondFieldsDifferInCase", {"0\tA\tx", "1\ta\tx"}, {"0\tA\tx", "1\ta\tx"}},
        DuplicatesCase{"FirstFieldPlaysNoPart", {"mon\tA\tx\ty", "tue\tA\tx\ty"}, {"mon\tA\tx\ty"}},
        DuplicatesCase{"OneEntry", {"0\tA\tx"}, {"0\tA\tx"}},
        // Entry 1 has no second field: 3 stays, though it repeats 2.
        DuplicatesCase{"EmptySecondFieldEnds",
                       {"0\tA\tx", "no tabs", "2\tB\ty", "3\tB\ty"},
                       {"0\tA\tx", "no tabs", "2\tB\ty", "3\tB\ty"}},
        DuplicatesCase{"SeveralPairs",
                       {"0\tA\tx", "1\tB\ty", "2\tB\ty", "3\tA\tx", "4\tB\ty", "5\tC\tz"},
                       {"0\tA\tx", "1\tB\ty", "5\tC\tz"}}),
    [](const auto& info) { return info.param.name; });

// With no time passing during the scan, the first comparison shows, then
// the last, then the caption found before.
TEST_F(MailboxRemoval, DuplicatesShowTheFirstAndTheLastComparison) {
  StartWithPages({{"0\tA\tx", "1\tB\ty", "2\tA\tx"}});
  win::sim::StartCallRecord();
  RemoveMailboxDuplicates(form_, -1);
  win::sim::StopCallRecord();
  EXPECT_EQ(CaptionsSet(), (Texts{
                               "Now checking #0 for match with #1",
                               "Now checking #1 for match with #2",
                               "Mail Tools",
                           }));
  EXPECT_EQ(Caption(), "Mail Tools");
}

// A client that takes 100 ms over each removal: a caption at most every
// 250 ms, each one a comparison the scan really made, in the scan's order,
// and the last comparison always.
TEST_F(MailboxRemoval, DuplicatesShowProgressNoFasterThanItCanBeRead) {
  Texts entries;
  for (int i = 0; i < 40; ++i)
    entries.push_back(std::to_string(i) + "\tS" + std::to_string(i % 8) + "\tx");
  practice::ListChange slowClicks;
  slowClicks.kind = practice::ListChange::Kind::kWithdraw;
  slowClicks.position = 1'000;  // no such entry: the click only takes time
  slowClicks.everyClickFrom = true;
  slowClicks.clickTakesMs = 100;
  practice::Scenario scenario = WithClient();
  scenario.mailbox.mailboxes = {{{entries}, 7, {slowClicks}}};
  StartClient(scenario);
  std::vector<std::uint64_t> times;
  std::vector<std::string> shown;
  win::record::SetObserver([&](const win::record::Call& call) {
    if (call.routine == "SetWindowTextA" && call.window == form_.hwnd()) {
      times.push_back(win::sim::NowMs());
      shown.push_back(call.text);
    }
  });
  win::sim::StartCallRecord();
  RemoveMailboxDuplicates(form_, -1);
  win::sim::StopCallRecord();
  win::record::SetObserver({});
  EXPECT_EQ(Page1().size(), 8u);  // 32 removals of 100 ms: 3.2 s
  ASSERT_GE(shown.size(), 4u);
  EXPECT_LE(shown.size(), 3.2 * 1000 / 250 + 3);
  EXPECT_EQ(shown.front(), "Now checking #0 for match with #1");
  EXPECT_EQ(shown[shown.size() - 2], "Now checking #7 for match with #39");
  EXPECT_EQ(shown.back(), "Mail Tools");
  for (std::size_t k = 1; k + 2 < shown.size(); ++k) {
    EXPECT_GE(times[k] - times[k - 1], item_list::kProgressIntervalMs) << shown[k];
  }
  // Every caption shown is one of the comparisons the scan makes, in order:
  // entry i (0 to 7) against a later index j that held one of its copies,
  // or the list's last index.
  std::pair<int, int> before{-1, -1};
  for (std::size_t k = 0; k + 1 < shown.size(); ++k) {
    int i = -1, j = -1;
    ASSERT_EQ(std::sscanf(shown[k].c_str(), "Now checking #%d for match with #%d", &i, &j), 2)
        << shown[k];
    EXPECT_TRUE(std::make_pair(i, j) > before) << shown[k];
    EXPECT_LT(i, 8);
    EXPECT_GT(j, i);
    before = {i, j};
  }
}

TEST_F(MailboxRemoval, DuplicatesWithoutProgressLeaveTheCaption) {
  for (std::int16_t flag : {0, 1}) {
    StartWithPages({{"0\tA\tx", "1\tA\tx", "2\tB\ty"}});
    win::sim::StartCallRecord();
    RemoveMailboxDuplicates(form_, flag);
    win::sim::StopCallRecord();
    for (const auto& caption : CaptionsSet()) EXPECT_EQ(caption, "Mail Tools") << flag;
    EXPECT_EQ(Caption(), "Mail Tools");
    EXPECT_EQ(Page1(), (Texts{"0\tA\tx", "2\tB\ty"})) << flag;
    win::sim::RunOnThread(client_, [] { practice::Stop(); });
  }
}

// With no mailbox the scan must leave before it touches the caption, so not even the old text may
// be written back.
TEST_F(MailboxRemoval, DuplicatesWithoutMailboxLeaveTheCaption) {
  StartClient("default");
  win::sim::StartCallRecord();
  RemoveMailboxDuplicates(form_, -1);
  win::sim::StopCallRecord();
  EXPECT_TRUE(CaptionsSet().empty());
}

// One pass over a pair: each entry read once, the later one selected, read
// again to see it is still the one meant, its selection asked for, removed,
// and the count read to see it went.
TEST_F(MailboxRemoval, DuplicatesPassMessages) {
  StartWithPages({{"0\tA\tx", "1\tA\tx"}});
  win::sim::StartCallRecord();
  RemoveMailboxDuplicates(form_, 0);
  win::sim::StopCallRecord();
  EXPECT_EQ(Calls(), Joined({
                         {
                             R"(SendMessageA _AOL_Tree "" LB_GETCOUNT 0 zero32)",
                             R"(SendMessageA _AOL_Tree "" LB_GETTEXTLEN 0 zero32)",
                             R"(SendMessageA _AOL_Tree "" LB_GETTEXT 0 buffer)",
                             R"(SendMessageA _AOL_Tree "" LB_GETTEXTLEN 1 zero32)",
                             R"(SendMessageA _AOL_Tree "" LB_GETTEXT 1 buffer)",
                             R"(SendMessageA _AOL_Tree "" LB_GETCOUNT 0 zero32)",
                         },
                         RemovalOf(1),
                         {
                             R"(SendMessageA _AOL_Tree "" LB_GETCOUNT 0 zero32)",
                             R"(SetWindowTextA TolvenarForm "Mail Tools" 0 0 "Mail Tools")",
                         },
                     }));
}

// A mailbox without a seventh icon removes nothing: the loops must end
// rather than select the same entry for ever.
TEST_F(MailboxRemoval, WithoutRemoveButtonEveryLoopEnds) {
  // Every call below finds something it wants to remove: "a" matches entries 0 and 1, the same two
  // differ from "b", and they are duplicates of each other. So each loop meets a removal that does
  // not happen.
  StartWithPages({{"0\tA\tx", "1\tA\tx", "2\tB\ty"}}, 6);
  RemoveMailboxItemsMatching(u"a");
  RemoveMailboxItemsNotMatching(u"b");
  RemoveMailboxDuplicates(form_, -1);
  RemoveMailboxItem(0);
  EXPECT_EQ(Page1().size(), 3u);
  EXPECT_EQ(Caption(), "Mail Tools");
}

// The scan that reads each entry once against the one that reads both
// entries afresh for every comparison: the same removals in the same
// order, the same captions and the same list left.
TEST_F(MailboxRemoval, DuplicatesAgreeWithReadingEveryComparisonAfresh) {
  Texts entries;
  for (int i = 0; i < 60; ++i) {
    const int source = i % 7 == 6 ? i - 4 : i % 11 == 10 ? i / 2 : i;
    entries.push_back(std::to_string(i) + "\tS" + std::to_string(source % 5) + "\tsubject " +
                      std::to_string(source));
  }
  entries.push_back("61\t\tempty second field");
  entries.push_back("62\tS1\tsubject 1");  // past the end of the scan

  struct Outcome {
    Texts removed, captions, left;
  };
  const auto run = [&](const std::function<void()>& scan) {
    StartWithPages({entries});
    win::sim::StartCallRecord();
    scan();
    win::sim::StopCallRecord();
    Outcome outcome{Recorded("remove"), CaptionsSet(), Page1()};
    win::sim::RunOnThread(client_, [] { practice::Stop(); });
    return outcome;
  };
  const Outcome once = run([&] { RemoveMailboxDuplicates(form_, -1); });
  const Outcome afresh = run([&] { rereading::RemoveDuplicates(rereading::Mailbox(), form_, -1); });
  EXPECT_GT(once.removed.size(), 5u);
  EXPECT_EQ(once.removed, afresh.removed);
  EXPECT_EQ(once.left, afresh.left);
  // No time passes on the simulated desktop during the scan: of the same
  // captions, the first and the last are shown.
  ASSERT_GE(afresh.captions.size(), 3u);
  EXPECT_EQ(once.captions,
            (Texts{afresh.captions.front(), afresh.captions[afresh.captions.size() - 2],
                   afresh.captions.back()}));
}

// Lists of few distinct entries, some without a second field, some whose
// fields differ only in case: the same removals in the same order as the
// scan that compares every pair afresh.
TEST_F(MailboxRemoval, DuplicatesAgreeWithReadingAfreshOnManyLists) {
  std::uint32_t seed = 12345;
  const auto next = [&](std::uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  const char* const seconds[] = {"A", "a", "B", ""};
  const char* const tails[] = {"x", "X", "y\tz"};
  for (int round = 0; round < 30; ++round) {
    Texts entries;
    const std::uint32_t size = 2 + next(25);
    for (std::uint32_t k = 0; k < size; ++k) {
      if (next(12) == 0) {
        entries.push_back("no tabs " + std::to_string(k));
        continue;
      }
      entries.push_back(std::to_string(k) + "\t" + seconds[next(3 + (next(6) == 0))] + "\t" +
                        tails[next(3)]);
    }
    const auto run = [&](const std::function<void()>& scan) {
      StartWithPages({entries});
      scan();
      const std::pair<Texts, Texts> outcome{Recorded("remove"), Page1()};
      win::sim::RunOnThread(client_, [] { practice::Stop(); });
      return outcome;
    };
    const auto once = run([&] { RemoveMailboxDuplicates(form_, 0); });
    const auto afresh = run([&] { rereading::RemoveDuplicates(rereading::Mailbox(), form_, 0); });
    EXPECT_EQ(once.first, afresh.first) << "round " << round;
    EXPECT_EQ(once.second, afresh.second) << "round " << round;
  }
}

}  // namespace
}  // namespace tolvenar::testing
