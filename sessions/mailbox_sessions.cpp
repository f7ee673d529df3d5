// Mailbox sessions: a mailbox of three pages and the saved-mail window,
// listed, counted, opened, and cleared of matches and duplicates.
#include "client/client.h"
#include "client/outcome.h"
#include "client/wait.h"
#include "mailbox/mailbox.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "sessions/library_scenarios.h"
#include "tests/support/form.h"

namespace library_scenarios {
namespace {

using tolvenar::testing::Entries;
using tolvenar::testing::Shown;
using tolvenar::testing::ShownText;
using tolvenar::testing::TestForm;

// The last form's going ends the application: takes its quit message and
// begins again for whatever runs next.
void Close(TestForm& form) {
  form.Unload();
  forms::DoEventsWithin(0);
  forms::BeginApplication();
}

std::string Counts() {
  return std::to_string(tolvenar::CountMailboxPage1()) + " " +
         std::to_string(tolvenar::CountMailboxPage2()) + " " +
         std::to_string(tolvenar::CountMailboxPage3());
}

// The index of the saved mail whose tail is `tail` now (-1: none), as a
// caller finds the mail it means: mail that came since moves every entry
// below it, and an index names whatever is there.
std::int32_t SavedMailIndex(const std::u16string& tail) {
  const std::int32_t count = tolvenar::CountSavedMail();
  for (std::int32_t i = 0; i < count; ++i) {
    if (tolvenar::GetSavedMailTail(i) == tail) return i;
  }
  return -1;
}

}  // namespace

std::vector<Scenario> MailboxSessions() {
  Scenario mailbox;
  mailbox.name = "MailboxesListedOpenedAndCleared";
  mailbox.client = "mailbox";
  mailbox.run = [](std::vector<std::string>& results) {
    using namespace tolvenar;
    TestForm form(u"Mail Tools");
    form.Show();
    results.push_back(ShownText(GetCaption(FindMailbox())));
    results.push_back(Counts());
    ListMailboxPage1(form.list);
    results.push_back(Entries(form.list));
    const std::int32_t before = form.list.ListCount();
    ListMailboxPage2(form.list);
    ListMailboxPage3(form.list);
    results.push_back(Entries(form.list, before));
    results.push_back(ShownText(GetMailboxItemSecondField(2)) + " / " +
                      ShownText(GetMailboxItemTail(2)));
    OpenMailboxPage1Item(5);
    OpenMailboxPage2Item(1);
    OpenMailboxPage3Item(0);
    // The keys are posted: the client opens each mail in its own time.
    Pause(1);
    RemoveMailboxDuplicates(form, -1);
    results.push_back(ShownText(GetCaption(form.hwnd())));
    RemoveMailboxItemsMatching(u"Bob");
    form.list.Clear();
    ListMailboxPage1(form.list);
    results.push_back(Entries(form.list));
    results.push_back(Counts());

    results.push_back(std::to_string(CountSavedMail()));
    form.list.Clear();
    ListSavedMail(form.list);
    results.push_back(Entries(form.list));
    results.push_back(ShownText(GetSavedMailSecondField(3)) + " / " +
                      ShownText(GetSavedMailTail(3)));
    OpenSavedMailItem(1);
    Pause(1);
    RemoveSavedMailDuplicates(form, -1);
    results.push_back(ShownText(GetCaption(form.hwnd())));
    RemoveSavedMailItem(0);
    form.list.Clear();
    ListSavedMail(form.list);
    results.push_back(Entries(form.list));

    Close(form);
  };
  mailbox.expectedResults = {
      "TolvenarTester's Online Mailbox",
      "7 2 1",
      "[Lunch?][Re: Lunch?][Minutes\\tdraft][Lunch?][Minutes\\tdraft]"
      "[Hello][Minutes\\tDraft]",
      "[Tickets][Photos][Re: Tickets]",
      "Ann / Minutes\\tdraft",
      "Mail Tools",
      "[Minutes\\tdraft][Hello][Minutes\\tDraft]",
      "3 2 1",
      "5",
      "[Budget][Budget][Budget][budget][Budget]",
      "Ann / budget",
      "Mail Tools",
      "[Budget][budget]",
  };
  mailbox.expectedTranscript = {
      "open|mailbox page 1|12/04/99\tBobby\tHello",
      "open|mailbox page 2|11/21/99\tEd\tPhotos",
      "open|mailbox page 3|11/02/99\tJo\tRe: Tickets",
      "remove|mailbox page 1|12/03/99\tAnn\tMinutes\tdraft",
      "remove|mailbox page 1|12/01/99\tBob\tLunch?",
      "remove|mailbox page 1|12/02/99\tbob\tRe: Lunch?",
      "remove|mailbox page 1|12/03/99\tBOB\tLunch?",
      "open|Incoming/Saved Mail|10/02/99\tEd\tBudget",
      "remove|Incoming/Saved Mail|10/03/99\tAnn\tBudget",
      "remove|Incoming/Saved Mail|10/05/99\tAnn\tBudget",
      "remove|Incoming/Saved Mail|10/01/99\tAnn\tBudget",
  };

  // The client changes the lists under the removals: mail at the end and
  // at the top, an entry that goes a few reads after its click, mail in
  // the middle, and the earlier of a pair taken away by the client itself.
  Scenario changing;
  changing.name = "MailboxListsChangingUnderTheRemovals";
  changing.client = "mailbox-changing";
  changing.run = [](std::vector<std::string>& results) {
    using namespace tolvenar;
    TestForm form(u"Mail Tools");
    form.Show();
    RemoveMailboxDuplicates(form, -1);
    ListMailboxPage1(form.list);
    results.push_back(Entries(form.list));
    RemoveMailboxItemsMatching(u"a");
    form.list.Clear();
    ListMailboxPage1(form.list);
    results.push_back(Entries(form.list));
    RemoveSavedMailDuplicates(form, -1);
    form.list.Clear();
    ListSavedMail(form.list);
    results.push_back(Entries(form.list));
    results.push_back(ShownText(GetCaption(form.hwnd())));
    results.push_back(LastWaitTimedOut() ? "timed out" : "ended");
    Close(form);
  };
  changing.expectedResults = {
      "[top][x][unique][y][new]",
      "[top][unique][y][new]",
      "[Hello][Photos][Trip]",
      "Mail Tools",
      "ended",
  };
  changing.expectedTranscript = {
      "remove|mailbox page 1|1\tA\tx",
      "arrive|mailbox page 1|6\tD\tnew",
      "remove|mailbox page 1|2\tA\tx",
      "arrive|mailbox page 1|7\tE\ttop",
      "remove|mailbox page 1|5\tC\ty",
      "remove|mailbox page 1|0\tA\tx",
      "arrive|mailbox page 1|8\tA\tagain",
      "remove|mailbox page 1|8\tA\tagain",
      "remove|Incoming/Saved Mail|2\tAnn\tBudget",
      "withdraw|Incoming/Saved Mail|0\tAnn\tBudget",
      "remove|Incoming/Saved Mail|3\tEd\tPhotos",
      "arrive|Incoming/Saved Mail|5\tKim\tHello",
  };

  // An entry whose length the list overstates as 0x7FFFFFFF reads as
  // empty; the 32-bit program must not try to allocate it.
  Scenario overstated;
  overstated.name = "MailboxEntryClaimingTooMuchReadsAsEmpty";
  overstated.client = "mailbox-overstated";
  overstated.run = [](std::vector<std::string>& results) {
    using namespace tolvenar;
    TestForm form(u"Mail Tools");
    form.Show();
    results.push_back(Shown({GetMailboxItemTail(1), GetSavedMailSecondField(1)}));
    ListMailboxPage1(form.list);
    ListSavedMail(form.list);
    results.push_back(Entries(form.list));
    RemoveMailboxDuplicates(form, 0);
    RemoveSavedMailDuplicates(form, 0);
    results.push_back(std::to_string(CountMailboxPage1()) + " " + std::to_string(CountSavedMail()));
    Close(form);
  };
  overstated.expectedResults = {"[][]", "[x][][x][z][x][][x][z]", "3 3"};
  overstated.expectedTranscript = {
      "remove|mailbox page 1|2\tA\tx",
      "remove|Incoming/Saved Mail|2\tA\tx",
  };
  // The member clicks "Keep" in the list between each removal's selection
  // and its Delete click: the removal selects its entry again and removes
  // only that one.
  Scenario memberSelects;
  memberSelects.name = "MailboxRemovalsLeaveTheMembersSelection";
  memberSelects.client = "mailbox-member-selects";
  memberSelects.run = [](std::vector<std::string>& results) {
    using namespace tolvenar;
    TestForm form(u"Mail Tools");
    form.Show();
    const auto after = [&](auto listing) {
      form.list.Clear();
      listing(form.list);
      results.push_back(Entries(form.list) + " (" + OutcomeName(LastOutcome()) + ")");
    };
    RemoveMailboxItemsMatching(u"SPAM");
    after([](forms::ListBox& list) { ListMailboxPage1(list); });
    RemoveMailboxDuplicates(form, -1);
    after([](forms::ListBox& list) { ListMailboxPage1(list); });
    RemoveSavedMailDuplicates(form, -1);
    after([](forms::ListBox& list) { ListSavedMail(list); });
    RemoveSavedMailItem(SavedMailIndex(u"Buy now"));
    after([](forms::ListBox& list) { ListSavedMail(list); });
    Close(form);
  };
  memberSelects.expectedResults = {
      "[Keep this][Minutes][Minutes] (done)",
      "[Keep this][Minutes] (done)",
      "[Keep this][Buy now][Minutes] (done)",
      "[Keep this][Minutes] (done)",
  };
  memberSelects.expectedTranscript = {
      "member selects|mailbox page 1|12/01/99\tKeep\tKeep this",
      "remove|mailbox page 1|12/02/99\tSpam\tBuy now",
      "member selects|mailbox page 1|12/01/99\tKeep\tKeep this",
      "remove|mailbox page 1|12/03/99\tAnn\tMinutes",
      "member selects|Incoming/Saved Mail|12/01/99\tKeep\tKeep this",
      "remove|Incoming/Saved Mail|12/03/99\tAnn\tMinutes",
      "member selects|Incoming/Saved Mail|12/01/99\tKeep\tKeep this",
      "remove|Incoming/Saved Mail|12/02/99\tSpam\tBuy now",
  };
  // Identical copies while mail comes in, and a list the client sorts
  // afresh under the duplicate scan: every entry meant to go goes.
  Scenario resorting;
  resorting.name = "MailboxRemovalsFinishThoughTheClientResorts";
  resorting.client = "mailbox-resorting";
  resorting.run = [](std::vector<std::string>& results) {
    using namespace tolvenar;
    TestForm form(u"Mail Tools");
    form.Show();
    RemoveMailboxItemsMatching(u"ann");
    const std::string matched = OutcomeName(LastOutcome());
    ListMailboxPage1(form.list);
    results.push_back(Entries(form.list) + " (" + matched + ")");
    RemoveSavedMailDuplicates(form, -1);
    const std::string duplicates = OutcomeName(LastOutcome());
    form.list.Clear();
    ListSavedMail(form.list);
    results.push_back(Entries(form.list) + " (" + duplicates + ")");
    results.push_back(ShownText(GetCaption(form.hwnd())));
    Close(form);
  };
  resorting.expectedResults = {
      "[Lunch?][New today] (done)",
      "[z][y][x] (done)",
      "Mail Tools",
  };
  resorting.expectedTranscript = {
      "remove|mailbox page 1|12/01/99\tAnn\tMinutes",
      "arrive|mailbox page 1|12/09/99\tCarl\tNew today",
      "remove|mailbox page 1|12/01/99\tAnn\tMinutes",
      "remove|Incoming/Saved Mail|2\tAnn\tx",
      "resort|Incoming/Saved Mail|",
      "remove|Incoming/Saved Mail|3\tBob\ty",
      "remove|Incoming/Saved Mail|4\tCy\tz",
  };
  return {mailbox, changing, overstated, memberSelects, resorting};
}

}  // namespace library_scenarios
