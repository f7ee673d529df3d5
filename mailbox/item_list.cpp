// The item lists of the mailbox and saved-mail windows: entries read into
// a buffer of (length + 1) NUL characters and split at tabs; selecting,
// opening and removing; and the duplicate scan both windows run.
#include "mailbox/item_list.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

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

// Every entry as it stands now, up to the first that has gone (or the
// limit).
std::vector<Entry> ReadAll(win::Hwnd list, std::int32_t count,
                           const wait::Deadline& deadline) {
  std::vector<Entry> entries;
  for (std::int32_t i = 0; i < std::min(count, kLargestList); ++i) {
    if (deadline.Passed()) break;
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

std::int32_t WalkCount(win::Hwnd list) {
  const std::int32_t count = Count(list);
  if (count <= kLargestList) return count;
  outcome::Mark(Outcome::Failed,
                "the item list claims " + std::to_string(count) +
                    " entries; only the first " + std::to_string(kLargestList) +
                    " were read");
  return kLargestList;
}

bool InRange(win::Hwnd list, std::int32_t index) {
  const std::int32_t count = Count(list);  // asked even for a negative index
  const bool inRange = index >= 0 && index < count;
  // An index past the list names no entry to read, open or remove.
  if (!inRange) outcome::Mark(Outcome::NotFound);
  return inRange;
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
  const wait::Deadline deadline;
  const std::int32_t count = WalkCount(list);
  for (std::int32_t i = 0; i < count; ++i) {
    ProcessPendingEvents();
    if (deadline.Passed()) return;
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

int Unfinished(const TextCounts& toGo, const TextCounts& going) {
  int left = 0;
  for (const auto& [text, n] : toGo) {
    const auto it = going.find(text);
    left += std::max(0, n - (it == going.end() ? 0 : it->second));
  }
  return left;
}

void MarkUnfinished(int left) {
  // An entry the member's selection kept, or a remove button that is not
  // there, has said so already.
  if (LastOutcome() == Outcome::NotFound) return;
  outcome::Mark(Outcome::Failed, std::to_string(left) +
                                     " entries meant to go are still in the list: "
                                     "the client changed it under the removal");
}

namespace {

// The progress caption, set no faster than a person can read it: each
// caption shown is the comparison the scan is at when it is set, and the
// scan's last comparison is always shown before the caption is given back.
// Setting a visible window's caption costs the window system far more
// than a comparison does.
class ProgressCaption {
 public:
  ProgressCaption(
      forms::Form& form, bool show,
      const std::function<std::u16string(std::int32_t, std::int32_t)>& text)
      : form_(form), show_(show), text_(text) {}

  // The scan is at the comparison of entry i with entry j.
  void At(std::int32_t i, std::int32_t j) {
    if (!show_) return;
    at_ = {i, j};
    const std::uint64_t now = win::GetTickCount64();
    if (!shownAny_ || now - shownAtMs_ >= kProgressIntervalMs) Show(now);
  }
  // The scan has ended: its last comparison, if it was not the last shown.
  void Finish() {
    if (show_ && at_.i >= 0 && (at_.i != shown_.i || at_.j != shown_.j))
      Show(win::GetTickCount64());
  }

 private:
  struct Pair {
    std::int32_t i = -1, j = -1;
  };
  void Show(std::uint64_t now) {
    SetFormCaption(form_, text_(at_.i, at_.j));
    shown_ = at_;
    shownAny_ = true;
    shownAtMs_ = now;
  }

  forms::Form& form_;
  const bool show_;
  const std::function<std::u16string(std::int32_t, std::int32_t)>& text_;
  Pair at_, shown_;
  bool shownAny_ = false;
  std::uint64_t shownAtMs_ = 0;
};

// The list's entries as read once, with the entries the scan has removed
// since: each entry's index in the list now, and the entries that repeat
// it (same second field and tail) further down, both found without
// comparing every pair.
class Snapshot {
 public:
  explicit Snapshot(std::vector<Entry> entries)
      : entries_(std::move(entries)),
        removed_(entries_.size(), false),
        removedTree_(entries_.size() + 1, 0),
        group_(entries_.size(), 0),
        rank_(entries_.size(), 0) {
    std::unordered_map<std::u16string, std::size_t> groupOf;
    for (std::size_t p = 0; p < entries_.size(); ++p) {
      // A second field holds no tab: the key tells the pair apart.
      std::u16string key = entries_[p].secondField;
      key += kTab;
      key += entries_[p].tail;
      const auto [it, added] = groupOf.try_emplace(std::move(key), groups_.size());
      if (added) groups_.emplace_back();
      group_[p] = it->second;
      rank_[p] = groups_[it->second].size();
      groups_[it->second].push_back(p);
    }
  }

  std::size_t Positions() const { return entries_.size(); }
  std::int32_t Live() const {
    return static_cast<std::int32_t>(entries_.size() - removedCount_);
  }
  const Entry& At(std::size_t p) const { return entries_[p]; }
  bool Removed(std::size_t p) const { return removed_[p]; }

  // The list's index now of the entry first read at position p.
  std::int32_t IndexOf(std::size_t p) const {
    std::size_t before = 0;
    for (std::size_t k = p; k > 0; k -= k & (~k + 1)) before += removedTree_[k];
    return static_cast<std::int32_t>(p - before);
  }

  void Remove(std::size_t p) {
    removed_[p] = true;
    ++removedCount_;
    for (std::size_t k = p + 1; k < removedTree_.size(); k += k & (~k + 1))
      ++removedTree_[k];
  }

  // The entries after p that repeat it, in list order.
  std::vector<std::size_t> RepeatsAfter(std::size_t p) const {
    const std::vector<std::size_t>& group = groups_[group_[p]];
    return std::vector<std::size_t>(
        group.begin() + static_cast<std::ptrdiff_t>(rank_[p]) + 1, group.end());
  }

  // The first position at or after p whose entry is still there.
  std::size_t NextLive(std::size_t p) const {
    while (p < entries_.size() && removed_[p]) ++p;
    return p;
  }

  // The position of the first entry still there that is `wanted`.
  std::optional<std::size_t> Find(const Entry& wanted) const {
    for (std::size_t p = 0; p < entries_.size(); ++p) {
      if (!removed_[p] && SameEntry(entries_[p], wanted)) return p;
    }
    return std::nullopt;
  }

 private:
  std::vector<Entry> entries_;
  std::vector<bool> removed_;
  std::size_t removedCount_ = 0;
  std::vector<std::size_t> removedTree_;  // counts removed, by position
  std::vector<std::size_t> group_, rank_;
  std::vector<std::vector<std::size_t>> groups_;
};

}  // namespace

// The scan removes, for each entry in turn, every later entry that repeats
// it. Each entry is read once, and the later entries that repeat it are
// known from one pass over them: what a comparison of every pair would
// remove, in the same order, at the cost of one look at each entry. The
// snapshot follows every removal of the scan's own; whatever else changes
// the list shows in its length or in the entry read again before each
// click, and the list is then read afresh.
namespace {

// One pass of the scan over the `count` entries the list holds. A clicked
// entry that the client has not taken yet is counted in `pending`; one
// whose text `going` still counts is taken to be such an entry of an
// earlier pass and left alone. Gives the number of entries removed.
struct PassResult {
  int removed = 0;
  // The list changed otherwise than by the pass's own removals: what the
  // pass left must be read to be known.
  bool disturbed = false;
};

PassResult ScanPass(win::Hwnd list, std::int32_t count, win::Hwnd removeButton,
                    ProgressCaption& caption, const wait::Deadline& deadline,
                    TextCounts& pending, TextCounts going) {
  PassResult result;
  int& removedHere = result.removed;
  Snapshot scan(ReadAll(list, count, deadline));
  // Where the scan ends: the count at the start, or later once mail came.
  std::int32_t end = count;
  // Set once the list is read afresh: positions are then indexes again.
  bool fresh = true;
  const auto readAfresh = [&](std::int32_t now) {
    scan = Snapshot(ReadAll(list, now, deadline));
    end = std::max(end, scan.Live());
    fresh = true;
    result.disturbed = true;
  };
  std::int32_t i = 0;  // the list's index of the entry compared now
  std::size_t p = 0;   // its position in the snapshot
  Entry last;          // the entry compared last, found again after a change
  bool stopped = false;
  while (!stopped && i <= end - 2) {
    ProcessPendingEvents();
    if (deadline.Passed()) break;
    if (const std::int32_t now = WalkCount(list); now != scan.Live()) {
      readAfresh(now);
      // Go on after the entry compared last, wherever it is now.
      if (const auto k = scan.Find(last)) i = scan.IndexOf(*k) + 1;
    }
    // A step removes only entries after its own, so the next entry still
    // there is the next step's.
    p = fresh ? static_cast<std::size_t>(i) : scan.NextLive(p + 1);
    fresh = false;
    if (p >= scan.Positions() || scan.At(p).secondField.empty()) break;
    const Entry earlier = scan.At(p);
    last = earlier;
    if (i + 1 <= end - 1) caption.At(i, i + 1);
    std::int32_t from = i + 1;  // the later entries compared from here
    bool again = true;
    while (again && !stopped) {
      again = false;
      for (const std::size_t q : scan.RepeatsAfter(p)) {
        if (scan.Removed(q)) continue;
        const std::int32_t j = scan.IndexOf(q);
        if (j < from) continue;
        if (j > end - 1) break;
        if (deadline.Passed()) {
          stopped = true;
          break;
        }
        caption.At(i, j);
        const Entry later = scan.At(q);
        if (auto it = going.find(later.text); it != going.end() && it->second > 0) {
          --it->second;  // clicked before and still going: on with the next
          continue;
        }
        const Removal removal = RemoveIfStillThere(list, removeButton, j, later);
        if (removal == Removal::kSelectionTaken) {
          MarkSelectionTaken(j);
          result.disturbed = true;
          continue;  // the member's selection is left alone: on with the next
        }
        if (removal == Removal::kRemoved) {
          const std::int32_t after = WalkCount(list);
          if (after == scan.Live() - 1) {
            scan.Remove(q);
            ++removedHere;
            continue;
          }
          readAfresh(after);
          // The click has not taken it (yet): on with the next.
          const auto k = scan.Find(earlier);
          if (j < scan.Live() && k && scan.IndexOf(*k) == i) {
            const auto atJ = scan.Find(later);
            if (atJ && scan.IndexOf(*atJ) == j) {
              ++pending[later.text];
              p = *k;
              fresh = false;
              from = j + 1;
              again = true;
              break;
            }
          }
        } else {
          readAfresh(WalkCount(list));
        }
        // The list changed under the scan: go on from the earlier entry,
        // wherever it is now, or after its place once the client took it.
        const auto k = scan.Find(earlier);
        if (!k) {
          i = std::min(i, scan.Live()) - 1;
          break;
        }
        p = *k;
        fresh = false;
        i = scan.IndexOf(p);
        from = i + 1;
        again = true;
        break;
      }
    }
    if (stopped || deadline.Passed()) break;
    if (i >= 0 && i + 1 <= end - 1) caption.At(i, end - 1);
    ++i;
  }
  return result;
}

// The entries a scan of `entries` would remove: each later entry that
// repeats an earlier one, the earlier ones up to the first without a
// second field.
TextCounts DuplicatesIn(const std::vector<Entry>& entries) {
  TextCounts duplicates;
  std::unordered_map<std::u16string, bool> firstSeen;  // key: earlier before the end
  bool ended = false;
  for (const Entry& entry : entries) {
    std::u16string key = entry.secondField;
    key += kTab;
    key += entry.tail;
    const auto it = firstSeen.find(key);
    if (it != firstSeen.end()) {
      if (it->second) ++duplicates[entry.text];
      continue;
    }
    if (entry.secondField.empty()) ended = true;
    firstSeen.emplace(std::move(key), !ended);
  }
  return duplicates;
}

}  // namespace

// A client that changes the list under a pass (mail that comes at a
// click, the list sorted afresh) can leave duplicates behind it: the list
// is read again after a pass that saw such a change, and another pass made
// while the last one removed something. What is left at the end (and is not an entry the
// client is still taking away) makes the call say it did not finish.
void RemoveDuplicates(
    win::Hwnd list, std::int32_t count, win::Hwnd removeButton,
    forms::Form& form, std::int16_t showProgress,
    const std::u16string& savedCaption,
    const std::function<std::u16string(std::int32_t, std::int32_t)>& progress) {
  const wait::Deadline deadline;
  ProgressCaption caption(form, showProgress == -1, progress);
  TextCounts pending;
  for (std::int32_t passCount = count;;) {
    const PassResult pass =
        ScanPass(list, passCount, removeButton, caption, deadline, pending, pending);
    // A pass that only its own removals changed the list under left no
    // duplicate behind it.
    if (deadline.Passed() || !pass.disturbed) break;
    passCount = WalkCount(list);
    const int left = Unfinished(DuplicatesIn(ReadAll(list, passCount, deadline)), pending);
    if (left == 0) break;
    if (pass.removed == 0) {
      MarkUnfinished(left);
      break;
    }
  }
  // Entries clicked that the client has not taken away yet: the call ends
  // once they have gone, or says at the limit that they have not.
  if (!pending.empty() && !deadline.Passed()) {
    wait::Until([&] {
      ProcessPendingEvents();
      return DuplicatesIn(ReadAll(list, WalkCount(list), deadline)).empty();
    });
  }
  caption.Finish();
  SetFormCaption(form, savedCaption);
}

std::u16string FormCaption(forms::Form& form) {
  return GetCaption(form.hwnd());
}

void SetFormCaption(forms::Form& form, const std::u16string& caption) {
  win::SetWindowTextA(form.hwnd(), ansi::FromUtf16(caption).c_str());
}

}  // namespace tolvenar::item_list
