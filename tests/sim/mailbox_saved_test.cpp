// The saved-mail window: found by its caption alone, counted, listed,
// opened, and cleared of entries and duplicates.
#include <gtest/gtest.h>

#include "tests/sim/mailbox_fixture.h"

namespace tolvenar::testing {
namespace {

using SavedMailWindow = MailboxTest;

const Texts kSaved = {"0\tAnn\tBudget", "1\tEd\tPhotos", "2\tAnn\tBudget"};

// Without the window, or with only windows captioned like its neighbours
// (each with a list and icons of its own), nothing is read or touched.
TEST_F(SavedMailWindow, OnlyTheWindowOfThatCaptionCounts) {
  for (bool neighbours : {false, true}) {
    practice::Scenario scenario = WithClient();
    scenario.mailbox.savedMailNeighbours = neighbours;
    StartClient(scenario);
    form_.list.Clear();
    form_.list.AddItem(u"kept");
    EXPECT_EQ(CountSavedMail(), 0);
    ListSavedMail(form_.list);
    EXPECT_EQ(Entries(form_.list), "[kept]");
    EXPECT_EQ(GetSavedMailSecondField(0), u"");
    EXPECT_EQ(GetSavedMailTail(0), u"");
    OpenSavedMailItem(0);
    RemoveSavedMailItem(0);
    RemoveSavedMailDuplicates(form_, -1);
    LetClientRun();
    EXPECT_TRUE(Recorded("open").empty()) << neighbours;
    EXPECT_TRUE(Recorded("remove").empty()) << neighbours;
    EXPECT_EQ(Caption(), "Mail Tools");
    win::sim::RunOnThread(client_, [] { practice::Stop(); });
  }
}

TEST_F(SavedMailWindow, BehindItsNeighboursItIsTheOneRead) {
  StartWithSavedMail(kSaved);
  EXPECT_EQ(CountSavedMail(), 3);
  form_.list.AddItem(u"kept");
  ListSavedMail(form_.list);
  EXPECT_EQ(Entries(form_.list), "[kept][Budget][Photos][Budget]");
  EXPECT_EQ(GetSavedMailSecondField(1), u"Ed");
  EXPECT_EQ(GetSavedMailTail(3), u"");
  EXPECT_EQ(GetSavedMailSecondField(-1), u"");
}

struct ActionCase {
  std::string name;
  bool open;
  std::int32_t n;
  Texts recorded;
};

class SavedMailAction : public MailboxTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(SavedMailAction, TakesOnlyAnEntryInTheList) {
  const ActionCase& c = GetParam();
  StartWithSavedMail(kSaved);
  if (c.open) {
    OpenSavedMailItem(c.n);
  } else {
    RemoveSavedMailItem(c.n);
  }
  LetClientRun();
  EXPECT_EQ(Recorded(c.open ? "open" : "remove"), c.recorded);
  EXPECT_EQ(SavedMail().size(), kSaved.size() - (!c.open && !c.recorded.empty()));
}

INSTANTIATE_TEST_SUITE_P(
    SavedMail, SavedMailAction,
    ::testing::Values(ActionCase{"Open", true, 1, {"Incoming/Saved Mail|1\tEd\tPhotos"}},
                      ActionCase{"OpenAtTheCount", true, 3, {}},
                      ActionCase{"OpenNegative", true, -1, {}},
                      ActionCase{"Remove", false, 2, {"Incoming/Saved Mail|2\tAnn\tBudget"}},
                      ActionCase{"RemoveAtTheCount", false, 3, {}},
                      ActionCase{"RemoveNegative", false, -1, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SavedMailWindow, RemovingSelectsThenClicksTheFourthIcon) {
  StartWithSavedMail(kSaved);
  win::sim::StartCallRecord();
  RemoveSavedMailItem(0);
  win::sim::StopCallRecord();
  EXPECT_EQ(Calls(), Joined({
                         {
                             R"(SendMessageA _AOL_Tree "" LB_GETCOUNT 0 zero32)",
                             R"(SendMessageA _AOL_Tree "" LB_GETTEXTLEN 0 zero32)",
                             R"(SendMessageA _AOL_Tree "" LB_GETTEXT 0 buffer)",
                         },
                         RemovalOf(0),
                     }));
}

struct SavedDuplicatesCase {
  std::string name;
  Texts entries;
  std::int16_t flag;
  Texts left;
  // Every caption the form was given; no time passes during these scans,
  // so the first comparison and the last.
  Texts captions;
};

class SavedMailDuplicates : public MailboxTest,
                            public ::testing::WithParamInterface<SavedDuplicatesCase> {};

TEST_P(SavedMailDuplicates, GoAndTheCaptionComesBack) {
  const SavedDuplicatesCase& c = GetParam();
  StartWithSavedMail(c.entries);
  win::sim::StartCallRecord();
  RemoveSavedMailDuplicates(form_, c.flag);
  win::sim::StopCallRecord();
  EXPECT_EQ(SavedMail(), c.left);
  EXPECT_EQ(CaptionsSet(), c.captions);
  EXPECT_EQ(Caption(), "Mail Tools");
}

INSTANTIATE_TEST_SUITE_P(
    SavedMail, SavedMailDuplicates,
    ::testing::Values(
        SavedDuplicatesCase{"Progress",
                            kSaved,
                            -1,
                            {"0\tAnn\tBudget", "1\tEd\tPhotos"},
                            {"Checking #0 with #1", "Checking #1 with #2", "Mail Tools"}},
        SavedDuplicatesCase{
            "NoProgressForOne", kSaved, 1, {"0\tAnn\tBudget", "1\tEd\tPhotos"}, {"Mail Tools"}},
        // Fewer than two entries: the caption is never even read back.
        SavedDuplicatesCase{"OneEntry", {"0\tAnn\tBudget"}, -1, {"0\tAnn\tBudget"}, {}},
        SavedDuplicatesCase{"TailsDifferInCase",
                            {"0\tAnn\tBudget", "1\tAnn\tbudget"},
                            0,
                            {"0\tAnn\tBudget", "1\tAnn\tbudget"},
                            {"Mail Tools"}},
        SavedDuplicatesCase{"EmptySecondFieldEnds",
                            {"0\tA\tx", "1\t\ty", "2\tB\tz", "3\tB\tz"},
                            -1,
                            {"0\tA\tx", "1\t\ty", "2\tB\tz", "3\tB\tz"},
                            {"Checking #0 with #1", "Checking #0 with #3", "Mail Tools"}}),
    [](const auto& info) { return info.param.name; });

// A window whose fourth icon is missing removes nothing, and the scan ends.
TEST_F(SavedMailWindow, DuplicatesEndWithoutRemoveButton) {
  // Three icons leave no fourth to click, while the entries do hold a pair, so the scan attempts a
  // removal that cannot succeed and must still move on.
  StartWithSavedMail(kSaved, 3);
  RemoveSavedMailDuplicates(form_, -1);
  EXPECT_EQ(SavedMail(), kSaved);
  EXPECT_EQ(Caption(), "Mail Tools");
}

}  // namespace
}  // namespace tolvenar::testing
