// The online mailbox: the first "AOL Child" whose first tab control holds
// a page, its pages' item lists and its remove button.
#include <algorithm>
#include <string>

#include "client/calls.h"
#include "client/signatures.h"
#include "client/window_model.h"
#include "client/wait.h"
#include "mailbox/item_list.h"
#include "mailbox/mailbox.h"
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

std::int32_t CountPage(int page) {
  const win::Hwnd mailbox = FindMailbox();
  if (mailbox == 0) return 0;
  return item_list::Count(PageList(mailbox, page));
}

void ListPage(int page, forms::ListBox& list) {
  const win::Hwnd mailbox = FindMailbox();
  if (mailbox == 0) return;
  item_list::AppendTails(PageList(mailbox, page), list);
}

void OpenPageItem(int page, std::int32_t n) {
  const win::Hwnd mailbox = FindMailbox();
  if (mailbox == 0) return;
  item_list::Open(PageList(mailbox, page), n);
}

item_list::Entry ReadPage1(std::int32_t n) {
  const win::Hwnd mailbox = FindMailbox();
  if (mailbox == 0) return {};
  const win::Hwnd list = PageList(mailbox, 1);
  if (!item_list::InRange(list, n)) return {};
  return item_list::Read(list, n);
}

// Both removal loops: for each index from 0 up to the count found at the
// start, the entry there now; a removal makes the loop read the same index
// again, since it then holds the entry that followed. The client (or the
// member) may change the list meanwhile: a click goes only to the entry the
// test was made on, read again just before it.
void RemoveBySecondField(const std::u16string& text, bool removeMatches) {
  const wait::Deadline deadline;
  const win::Hwnd mailbox = FindMailbox();
  if (mailbox == 0) return;
  const win::Hwnd list = PageList(mailbox, 1);
  const win::Hwnd removeButton =
      calls::NthChild(mailbox, classes::kIcon, kRemoveButton);
  const std::int32_t count = item_list::Count(list);
  const std::u16string wanted = LowerCase(text);
  std::int32_t end = count;    // further once mail arrives
  std::int32_t seen = count;   // the count the loop last saw
  item_list::Entry clicked;    // the last click's entry, while still shown
  for (std::int32_t j = 0; j <= end - 1; ++j) {
    if (deadline.Passed()) return;
    const std::int32_t now = item_list::Count(list);
    if (now > seen) end += now - seen;
    // Entries the client took away on its own: step back over them, so
    // that none moves up past the scan unread.
    if (now < seen) j = std::max(0, j - (seen - now));
    seen = now;
    // Past the list's current end every entry reads empty, which an empty
    // match text would match for ever.
    if (j >= now) return;
    const item_list::Entry entry = item_list::Read(list, j);
    if (item_list::SameEntry(entry, clicked)) {
      clicked = {};  // the click has not taken it (yet): on with the next
      continue;
    }
    clicked = {};
    if (!removeMatches && entry.secondField.empty()) return;
    if ((LowerCase(entry.secondField) == wanted) != removeMatches) continue;
    if (!item_list::RemoveIfStillThere(list, removeButton, j, entry)) {
      --j;  // the list changed first: this index again, as it is now
      continue;
    }
    const std::int32_t after = item_list::Count(list);
    if (after >= now) clicked = entry;
    if (after > now) end += after - now;
    seen = after;
    --j;
  }
}

}  // namespace

win::Hwnd FindMailbox() { return window_model::FirstClientWindow(IsMailbox); }

std::int32_t CountMailboxPage1() { return CountPage(1); }
std::int32_t CountMailboxPage2() { return CountPage(2); }
std::int32_t CountMailboxPage3() { return CountPage(3); }

void ListMailboxPage1(forms::ListBox& list) { ListPage(1, list); }
void ListMailboxPage2(forms::ListBox& list) { ListPage(2, list); }
void ListMailboxPage3(forms::ListBox& list) { ListPage(3, list); }

std::u16string GetMailboxItemSecondField(std::int32_t n) {
  return ReadPage1(n).secondField;
}

std::u16string GetMailboxItemTail(std::int32_t n) { return ReadPage1(n).tail; }

void OpenMailboxPage1Item(std::int32_t n) { OpenPageItem(1, n); }
void OpenMailboxPage2Item(std::int32_t n) { OpenPageItem(2, n); }
void OpenMailboxPage3Item(std::int32_t n) { OpenPageItem(3, n); }

void RemoveMailboxItem(std::int32_t n) {
  const win::Hwnd mailbox = FindMailbox();
  if (mailbox == 0) return;
  item_list::Remove(PageList(mailbox, 1),
                    calls::NthChild(mailbox, classes::kIcon, kRemoveButton), n);
}

void RemoveMailboxItemsMatching(const std::u16string& text) {
  RemoveBySecondField(text, true);
}

void RemoveMailboxItemsNotMatching(const std::u16string& text) {
  RemoveBySecondField(text, false);
}

void RemoveMailboxDuplicates(forms::Form& form, std::int16_t showProgress) {
  const std::u16string saved = item_list::FormCaption(form);
  const win::Hwnd mailbox = FindMailbox();
  if (mailbox == 0) return;
  const win::Hwnd list = PageList(mailbox, 1);
  const win::Hwnd removeButton =
      calls::NthChild(mailbox, classes::kIcon, kRemoveButton);
  const std::int32_t count = item_list::Count(list);
  if (count == 0) return;
  item_list::RemoveDuplicates(
      list, count, removeButton, form, showProgress, saved,
      [](std::int32_t i, std::int32_t j) {
        return u"Now checking #" + item_list::Decimal(i) +
               u" for match with #" + item_list::Decimal(j);
      });
}

}  // namespace tolvenar
