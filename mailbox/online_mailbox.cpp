// The online mailbox: the first "AOL Child" whose first tab control holds
// a page, its pages' item lists and its remove button.
#include <algorithm>
#include <string>

#include "client/calls.h"
#include "client/outcome.h"
#include "client/signatures.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "mailbox/internal/item_list.h"
#include "mailbox/mailbox.h"
#include "platform/forms/forms.h"
#include "text/decimal.h"
#include "text/text.h"

namespace tolvenar {

namespace classes = window_model::classes;

namespace {

constexpr int kRemoveButton = 7;  // the mailbox's seventh icon

bool IsMailbox(win::Hwnd candidate) {
  return signatures::Matches(signatures::Mailbox(), candidate);
}

// The item list of page `page` (from 1) of the mailbox window.
win::Hwnd PageList(win::Hwnd mailbox, int page) {
  const win::Hwnd tab = calls::Child(mailbox, classes::kTabControl);
  return calls::Child(calls::NthChild(tab, classes::kTabPage, page), classes::kTree);
}

// The mailbox a reader or an action acts on; the counts' 0 without one is
// an answer.
win::Hwnd MailboxToActOn() { return window_model::ToActOn(FindMailbox()); }

std::int32_t CountPage(int page) {
  // A page the mailbox does not have has no entries: 0 is the answer.
  const outcome::NoWindowExpected missingPageIsAnAnswer;
  const win::Hwnd mailbox = FindMailbox();
  if (mailbox == 0) return 0;
  return item_list::Count(PageList(mailbox, page));
}

void ListPage(int page, forms::ListBox& list) {
  const win::Hwnd mailbox = MailboxToActOn();
  if (mailbox == 0) return;
  item_list::AppendTails(PageList(mailbox, page), list);
}

void OpenPageItem(int page, std::int32_t n) {
  wait::Operation operation;
  const win::Hwnd mailbox = MailboxToActOn();
  if (mailbox == 0) return;
  item_list::Open(PageList(mailbox, page), n);
}

item_list::Entry ReadPage1(std::int32_t n) {
  const win::Hwnd mailbox = MailboxToActOn();
  if (mailbox == 0) return {};
  const win::Hwnd list = PageList(mailbox, 1);
  if (!item_list::InRange(list, n)) return {};
  return item_list::Read(list, n);
}

// How many entries of each text the list holds, read whole (up to the
// limit).
item_list::TextCounts Copies(win::Hwnd list, const wait::Deadline& deadline) {
  item_list::TextCounts copies;
  const std::int32_t count = item_list::WalkCount(list);
  for (std::int32_t i = 0; i < count; ++i) {
    if (deadline.Passed()) break;
    const item_list::Entry entry = item_list::Read(list, i);
    if (!entry.exists) break;
    ++copies[entry.text];
  }
  return copies;
}

struct BySecondField {
  std::u16string wanted;  // lower case
  bool removeMatches;
  // Whether the entry is one to remove; false past the scan's end too.
  bool Goes(const item_list::Entry& entry) const {
    return (LowerCase(entry.secondField) == wanted) == removeMatches;
  }
  // Whether the scan ends at the entry (RemoveMailboxItemsNotMatching
  // stops at the first without a second field).
  bool Ends(const item_list::Entry& entry) const {
    return !removeMatches && entry.secondField.empty();
  }
  // The entries of the list a scan would remove now.
  item_list::TextCounts ToGo(win::Hwnd list, const wait::Deadline& deadline) const {
    item_list::TextCounts toGo;
    const std::int32_t count = item_list::WalkCount(list);
    for (std::int32_t i = 0; i < count; ++i) {
      if (deadline.Passed()) break;
      const item_list::Entry entry = item_list::Read(list, i);
      if (!entry.exists || Ends(entry)) break;
      if (Goes(entry)) ++toGo[entry.text];
    }
    return toGo;
  }
};

// One pass of both removal loops: for each index from 0 up to the count
// found at the start, the entry there now; a removal makes the loop read
// the same index again, since it then holds the entry that followed. The
// client (or the member) may change the list meanwhile: a click goes only
// to the entry the test was made on, read again just before it. A clicked
// entry the client has not taken yet is counted in `pending`; one whose
// text `going` still counts is such an entry of an earlier pass. Gives
// the number of entries removed.
int RemovalPass(win::Hwnd list, win::Hwnd removeButton, const BySecondField& by,
                const wait::Deadline& deadline, item_list::TextCounts& pending,
                item_list::TextCounts going) {
  int removed = 0;
  const std::int32_t count = item_list::WalkCount(list);
  std::int32_t end = count;   // further once mail arrives
  std::int32_t seen = count;  // the count the loop last saw
  item_list::Entry clicked;   // the last click's entry, while still shown
  // The copies of each text, as of the last whole read and the removals
  // seen since: tells a clicked entry that went from an identical copy
  // that moved up into its place while mail came in.
  item_list::TextCounts copies;
  bool copiesKnown = false;
  for (std::int32_t j = 0; j <= end - 1; ++j) {
    if (deadline.Passed()) return removed;
    const std::int32_t now = item_list::WalkCount(list);
    if (now > seen) {
      end = std::min(end + (now - seen), item_list::kLargestList);
      copiesKnown = false;
    }
    // Entries the client took away on its own: step back over them, so
    // that none moves up past the scan unread.
    if (now < seen) {
      j = std::max(0, j - (seen - now));
      copiesKnown = false;
    }
    seen = now;
    // Past the list's current end every entry reads empty, which an empty
    // match text would match for ever.
    if (j >= now) return removed;
    const item_list::Entry entry = item_list::Read(list, j);
    if (item_list::SameEntry(entry, clicked)) {
      clicked = {};  // the click has not taken it (yet): on with the next
      continue;
    }
    clicked = {};
    if (by.Ends(entry)) return removed;
    if (!by.Goes(entry)) continue;
    if (auto it = going.find(entry.text); it != going.end() && it->second > 0) {
      --it->second;  // clicked before and still going: on with the next
      continue;
    }
    if (!copiesKnown) {
      copies = Copies(list, deadline);
      copiesKnown = true;
    }
    const item_list::Removal removal = item_list::RemoveIfStillThere(list, removeButton, j, entry);
    if (removal == item_list::Removal::kSelectionTaken) {
      item_list::MarkSelectionTaken(j);
      continue;  // the member's selection is left alone: on with the next
    }
    if (removal == item_list::Removal::kListChanged) {
      --j;  // the list changed first: this index again, as it is now
      copiesKnown = false;
      continue;
    }
    const std::int32_t after = item_list::WalkCount(list);
    if (after >= now) {
      // The count did not drop: the entry goes later, or mail came in as
      // it went. Its copies tell which.
      item_list::TextCounts afterCopies = Copies(list, deadline);
      if (afterCopies[entry.text] >= copies[entry.text]) {
        clicked = entry;
        ++pending[entry.text];
      } else {
        ++removed;
      }
      copies = std::move(afterCopies);
    } else {
      ++removed;
      --copies[entry.text];
    }
    if (after > now) end = std::min(end + (after - now), item_list::kLargestList);
    seen = after;
    --j;
  }
  return removed;
}

// The loops again while they remove something and leave entries that
// should go (the client changed the list under them); what is left at the
// end (and is not an entry the client is still taking away) makes the
// call say it did not finish.
void RemoveBySecondField(const std::u16string& text, bool removeMatches) {
  wait::Operation operation;
  const wait::Deadline deadline;
  const win::Hwnd mailbox = MailboxToActOn();
  if (mailbox == 0) return;
  const win::Hwnd list = PageList(mailbox, 1);
  const win::Hwnd removeButton = calls::NthChild(mailbox, classes::kIcon, kRemoveButton);
  if (item_list::Count(list) == 0) return;
  const BySecondField by{LowerCase(text), removeMatches};
  item_list::TextCounts pending;
  for (;;) {
    const int removed = RemovalPass(list, removeButton, by, deadline, pending, pending);
    if (deadline.Passed()) return;
    const int left = item_list::Unfinished(by.ToGo(list, deadline), pending);
    if (left == 0) break;
    if (removed == 0) {
      item_list::MarkUnfinished(left);
      return;
    }
  }
  // Entries clicked that the client has not taken away yet: the call ends
  // once they have gone, or says at the limit that they have not.
  if (!pending.empty()) {
    wait::Until([&] { return by.ToGo(list, deadline).empty(); });
  }
}

}  // namespace

win::Hwnd FindMailbox() {
  const wait::Operation operation;
  return window_model::FirstClientWindow(IsMailbox);
}

std::int32_t CountMailboxPage1() {
  const wait::Operation operation;
  return CountPage(1);
}
std::int32_t CountMailboxPage2() {
  const wait::Operation operation;
  return CountPage(2);
}
std::int32_t CountMailboxPage3() {
  const wait::Operation operation;
  return CountPage(3);
}

void ListMailboxPage1(forms::ListBox& list) {
  const wait::Operation operation;
  ListPage(1, list);
}
void ListMailboxPage2(forms::ListBox& list) {
  const wait::Operation operation;
  ListPage(2, list);
}
void ListMailboxPage3(forms::ListBox& list) {
  const wait::Operation operation;
  ListPage(3, list);
}

std::u16string GetMailboxItemSecondField(std::int32_t n) {
  const wait::Operation operation;
  return ReadPage1(n).secondField;
}

std::u16string GetMailboxItemTail(std::int32_t n) {
  const wait::Operation operation;
  return ReadPage1(n).tail;
}

void OpenMailboxPage1Item(std::int32_t n) {
  const wait::Operation operation;
  OpenPageItem(1, n);
}
void OpenMailboxPage2Item(std::int32_t n) {
  const wait::Operation operation;
  OpenPageItem(2, n);
}
void OpenMailboxPage3Item(std::int32_t n) {
  const wait::Operation operation;
  OpenPageItem(3, n);
}

void RemoveMailboxItem(std::int32_t n) {
  wait::Operation operation;
  const win::Hwnd mailbox = MailboxToActOn();
  if (mailbox == 0) return;
  item_list::Remove(PageList(mailbox, 1), calls::NthChild(mailbox, classes::kIcon, kRemoveButton),
                    n);
}

void RemoveMailboxItemsMatching(const std::u16string& text) {
  const wait::Operation operation;
  RemoveBySecondField(text, true);
}

void RemoveMailboxItemsNotMatching(const std::u16string& text) {
  const wait::Operation operation;
  RemoveBySecondField(text, false);
}

void RemoveMailboxDuplicates(forms::Form& form, std::int16_t showProgress) {
  wait::Operation operation;
  const std::u16string saved = item_list::FormCaption(form);
  const win::Hwnd mailbox = MailboxToActOn();
  if (mailbox == 0) return;
  const win::Hwnd list = PageList(mailbox, 1);
  const win::Hwnd removeButton = calls::NthChild(mailbox, classes::kIcon, kRemoveButton);
  const std::int32_t count = item_list::WalkCount(list);
  if (count == 0) return;
  item_list::RemoveDuplicates(
      list, count, removeButton, form, showProgress, saved, [](std::int32_t i, std::int32_t j) {
        return u"Now checking #" + Decimal(i) + u" for match with #" + Decimal(j);
      });
}

}  // namespace tolvenar
