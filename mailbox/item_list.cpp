// The item lists of the mailbox and saved-mail windows: entries read into
// a buffer of (length + 1) NUL characters and split at tabs; selecting,
// opening and removing; and the duplicate scan both windows run.
#include "mailbox/item_list.h"

#include <algorithm>
#include <string>

#include "client/calls.h"
#include "client/client.h"
#include "client/outcome.h"
#include "client/wait.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "text/replaced_text.h"
#include "text/text.h"

namespace tolvenar::item_list {
namespace {

constexpr char16_t kTab = u'\t';

win::LParam Address(char* buffer) {
  return reinterpret_cast<win::LParam>(buffer);
}

void ProcessPendingEvents() { forms::DoEventsWithin(0); }

void Select(win::Hwnd list, std::int32_t n) {
  calls::SendWithZeroCell(list, win::LB_SETCURSEL, static_cast<win::WParam>(n));
}

void Click(win::Hwnd button) {
  calls::SendWithZeroCell(button, win::WM_LBUTTONDOWN, 0);
  calls::SendWithZeroCell(button, win::WM_LBUTTONUP, 0);
}

// Whether entry n is the list's selection, asked just before acting on it.
bool IsSelected(win::Hwnd list, std::int32_t n) {
  return calls::SendWithZeroCell(list, win::LB_GETCURSEL, 0) == n;
}

// Whether entry n reads as `meant` and is the selection; when not, it is
// selected once more (the member's click came between) and asked again.
// Never more than once: a member who keeps working in the list wins.
bool StillSelected(win::Hwnd list, std::int32_t n, const Entry* meant) {
  const auto holds = [&] {
    if (meant != nullptr && !SameEntry(Read(list, n), *meant)) return false;
    return IsSelected(list, n);
  };
  if (holds()) return true;
  Select(list, n);
  return holds();
}

void PressEnter(win::Hwnd list) {
  win::PostMessageA(list, win::WM_KEYDOWN, win::VK_RETURN, 0);
  win::PostMessageA(list, win::WM_KEYUP, win::VK_RETURN, 0);
}

// Every entry as it stands now, up to the first that has gone.
std::vector<Entry> ReadAll(win::Hwnd list, std::int32_t count) {
  std::vector<Entry> entries;
  for (std::int32_t i = 0; i < count; ++i) {
    Entry entry = Read(list, i);
    if (!entry.exists) break;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

std::int32_t Count(win::Hwnd list) {
  const win::LResult count = calls::SendWithZeroCell(list, win::LB_GETCOUNT, 0);
  return count > 0 ? static_cast<std::int32_t>(count) : 0;
}

bool InRange(win::Hwnd list, std::int32_t index) {
  const std::int32_t count = Count(list);  // asked even for a negative index
  return index >= 0 && index < count;
}

Entry Read(win::Hwnd list, std::int32_t index) {
  const auto i = static_cast<win::WParam>(index);
  const win::LResult length =
      calls::SendWithZeroCell(list, win::LB_GETTEXTLEN, i);
  // LB_ERR: no such entry (any more); no answer: no list any more.
  if (length < 0 || !calls::Answered()) return {};
  Entry entry;
  entry.exists = true;
  // No mail entry comes near the limit; a list claiming more (up to
  // 0x7FFFFFFF) would make the 32-bit program die allocating it.
  if (length > calls::kReadLimit) return entry;
  const std::string buffer = ansi::FromUtf16(
      std::u16string(static_cast<std::size_t>(length) + 1, u'\0'));
  // LB_GETTEXT carries no size: an entry that grew since the length query,
  // or an answer in UTF-16, would write past a buffer of the length asked
  // for. The read goes into one of twice the size and is cut back.
  std::string spacious(2 * buffer.size() + 2, '\0');
  win::SendMessageA(list, win::LB_GETTEXT, i, Address(spacious.data()));
  if (!calls::Answered()) return {};
  spacious.resize(buffer.size());
  entry.text = ansi::ToUtf16(spacious);

  const std::u16string& text = entry.text;
  const std::size_t first = text.find(kTab);
  const std::size_t second =
      first == std::u16string::npos ? first : text.find(kTab, first + 1);
  if (second == std::u16string::npos) {
    entry.tail = text;  // fewer than two tabs: no second field
  } else {
    entry.secondField = text.substr(first + 1, second - first - 1);
    entry.tail = text.substr(second + 1);
  }
  entry.tail = ReplacedText(entry.tail, std::u16string(1, u'\0'),
                           std::u16string());
  return entry;
}

bool SameEntry(const Entry& a, const Entry& b) {
  return a.exists && b.exists && a.text == b.text;
}

void AppendTails(win::Hwnd list, forms::ListBox& out) {
  const std::int32_t count = Count(list);
  for (std::int32_t i = 0; i < count; ++i) {
    ProcessPendingEvents();
    const Entry entry = Read(list, i);
    // The client took entries away meanwhile: nothing is left to list.
    if (!entry.exists) return;
    out.AddItem(entry.tail);
  }
}

void MarkSelectionTaken(std::int32_t index) {
  outcome::Mark(Outcome::NotFound,
                "entry " + std::to_string(index) +
                    " did not stay selected: the member selected another");
}

void Open(win::Hwnd list, std::int32_t n) {
  if (!InRange(list, n)) return;
  Select(list, n);
  if (!StillSelected(list, n, nullptr)) {
    MarkSelectionTaken(n);
    return;
  }
  PressEnter(list);
}

void Remove(win::Hwnd list, win::Hwnd removeButton, std::int32_t n) {
  if (!InRange(list, n)) return;
  const Entry meant = Read(list, n);
  Select(list, n);
  if (!meant.exists || !StillSelected(list, n, &meant)) {
    MarkSelectionTaken(n);
    return;
  }
  Click(removeButton);
}

Removal RemoveIfStillThere(win::Hwnd list, win::Hwnd removeButton,
                           std::int32_t j, const Entry& meant) {
  Select(list, j);
  ProcessPendingEvents();
  if (!SameEntry(Read(list, j), meant)) return Removal::kListChanged;
  if (!IsSelected(list, j)) {
    Select(list, j);
    if (!SameEntry(Read(list, j), meant)) return Removal::kListChanged;
    if (!IsSelected(list, j)) return Removal::kSelectionTaken;
  }
  Click(removeButton);
  ProcessPendingEvents();
  return Removal::kRemoved;
}

void RemoveDuplicates(
    win::Hwnd list, std::int32_t count, win::Hwnd removeButton,
    forms::Form& form, std::int16_t showProgress,
    const std::u16string& savedCaption,
    const std::function<std::u16string(std::int32_t, std::int32_t)>& progress) {
  const wait::Deadline deadline;
  // Each entry is read once, not once per comparison: the copy follows
  // every removal of the scan's own. Whatever else changes the list shows
  // in its length or in the entry read again before each click, and the
  // copy is then read afresh.
  std::vector<Entry> entries = ReadAll(list, count);
  const auto size = [&] { return static_cast<std::int32_t>(entries.size()); };
  const auto at = [&](std::int32_t n) -> const Entry& {
    return entries[static_cast<std::size_t>(n)];
  };
  // Where the scan ends: the count at the start, or later once mail came.
  std::int32_t end = count;
  const auto readAfresh = [&](std::int32_t now) {
    entries = ReadAll(list, now);
    end = std::max(end, size());
  };
  const auto find = [&](const Entry& wanted) -> std::int32_t {
    for (std::int32_t k = 0; k < size(); ++k) {
      if (SameEntry(at(k), wanted)) return k;
    }
    return -1;
  };
  for (std::int32_t i = 0; i <= end - 2; ++i) {
    ProcessPendingEvents();
    if (deadline.Passed()) break;
    if (const std::int32_t now = Count(list); now != size()) {
      const Entry last = i > 0 && i - 1 < size() ? at(i - 1) : Entry{};
      readAfresh(now);
      // Go on after the entry compared last, wherever it is now.
      if (const std::int32_t k = find(last); k >= 0) i = k + 1;
    }
    if (i >= size() || at(i).secondField.empty()) break;
    const Entry earlier = at(i);
    for (std::int32_t j = i + 1; j <= end - 1; ++j) {
      if (deadline.Passed()) break;
      if (showProgress == -1) SetFormCaption(form, progress(i, j));
      if (j >= size()) continue;  // past the list's end nothing matches
      const Entry later = at(j);
      if (later.secondField != earlier.secondField ||
          later.tail != earlier.tail) {
        continue;
      }
      const Removal removal = RemoveIfStillThere(list, removeButton, j, later);
      if (removal == Removal::kSelectionTaken) {
        MarkSelectionTaken(j);
        continue;  // the member's selection is left alone: on with the next
      }
      if (removal == Removal::kRemoved) {
        const std::int32_t after = Count(list);
        if (after == size() - 1) {
          entries.erase(entries.begin() + j);
          --j;  // the same index again: it holds the entry that followed
          continue;
        }
        readAfresh(after);
        // The click has not taken it (yet): on with the next.
        if (j < size() && SameEntry(at(j), later) && find(earlier) == i)
          continue;
      } else {
        readAfresh(Count(list));
      }
      // The list changed under the scan: go on from the earlier entry,
      // wherever it is now, or after its place once the client took it.
      const std::int32_t k = find(earlier);
      if (k < 0) {
        i = std::min(i, size()) - 1;
        break;
      }
      i = k;
      j = k;
    }
    if (deadline.Passed()) break;
  }
  SetFormCaption(form, savedCaption);
}

std::u16string Decimal(std::int32_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string FormCaption(forms::Form& form) {
  return GetCaption(form.hwnd());
}

void SetFormCaption(forms::Form& form, const std::u16string& caption) {
  win::SetWindowTextA(form.hwnd(), ansi::FromUtf16(caption).c_str());
}

}  // namespace tolvenar::item_list
