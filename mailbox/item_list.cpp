// The item lists of the mailbox and saved-mail windows: entries read into
// a buffer of (length + 1) NUL characters and split at tabs; selecting,
// opening and removing; and the duplicate scan both windows run.
#include "mailbox/internal/item_list.h"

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
std::vector<Entry> ReadAll(win::Hwnd list, std::int32_t count, const wait::Deadline& deadline) {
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
  outcome::Mark(Outcome::Failed, "the item list claims " + std::to_string(count) +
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
  const win::LResult length = calls::SendWithZeroCell(list, win::LB_GETTEXTLEN, i);
  // LB_ERR: no such entry (any more); no answer: no list any more.
  if (length < 0 || !calls::Answered()) return {};
  Entry entry;
  entry.exists = true;
  // No mail entry comes near the limit; a list claiming more (up to
  // 0x7FFFFFFF) would make the 32-bit program die allocating it.
  if (length > calls::kReadLimit) return entry;
  // An entry that grew since its length was asked is cut to that length;
  // one that shrank keeps NUL characters in the place of what went.
  std::string buffer = ansi::FromUtf16(std::u16string(static_cast<std::size_t>(length) + 1, u'\0'));
  win::GetItemTextA(list, win::LB_GETTEXT, i, buffer.data(),
                    static_cast<std::int32_t>(buffer.size()));
  if (!calls::Answered()) return {};
  buffer.pop_back();
  entry.text = ansi::ToUtf16(buffer);

  const std::u16string& text = entry.text;
  const std::size_t first = text.find(kTab);
  const std::size_t second = first == std::u16string::npos ? first : text.find(kTab, first + 1);
  if (second == std::u16string::npos) {
    entry.tail = text;  // fewer than two tabs: no second field
  } else {
    entry.secondField = text.substr(first + 1, second - first - 1);
    entry.tail = text.substr(second + 1);
  }
  entry.tail = ReplacedText(entry.tail, std::u16string(1, u'\0'), std::u16string());
  return entry;
}

bool SameEntry(const Entry& a, const Entry& b) { return a.exists && b.exists && a.text == b.text; }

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
  outcome::Mark(Outcome::NotFound, "entry " + std::to_string(index) +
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

Removal RemoveIfStillThere(win::Hwnd list, win::Hwnd removeButton, std::int32_t j,
                           const Entry& meant) {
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
  ProgressCaption(forms::Form& form, bool show,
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

// What tells one entry's repeats from other entries: its second field and
// its tail. A second field holds no tab, so the key tells the pair apart.
std::u16string RepeatKey(const Entry& entry) {
  std::u16string key = entry.secondField;
  key += kTab;
  key += entry.tail;
  return key;
}

// The list's entries as read once, less those the scan has removed since:
// each entry's index in the list now, and the entries that repeat it
// further down, both found without comparing every pair. Entries are known
// by their position in the first read, which a removal leaves as it is.
class Snapshot {
 public:
  explicit Snapshot(std::vector<Entry> entries)
      : entries_(std::move(entries)), group_(entries_.size(), 0) {
    std::unordered_map<std::u16string, std::size_t> groupOf;
    for (std::size_t p = 0; p < entries_.size(); ++p) {
      const auto [it, added] = groupOf.try_emplace(RepeatKey(entries_[p]), groups_.size());
      if (added) groups_.emplace_back();
      group_[p] = it->second;
      groups_[it->second].push_back(p);
      live_.push_back(p);
    }
  }

  std::int32_t Live() const { return static_cast<std::int32_t>(live_.size()); }
  const Entry& At(std::size_t p) const { return entries_[p]; }

  // The list's index now of the entry at position p, which is still there.
  std::int32_t IndexOf(std::size_t p) const {
    return static_cast<std::int32_t>(std::lower_bound(live_.begin(), live_.end(), p) -
                                     live_.begin());
  }
  // The position of the entry at index i now, if the list reaches it.
  std::optional<std::size_t> PositionOf(std::int32_t i) const {
    if (i < 0 || i >= Live()) return std::nullopt;
    return live_[static_cast<std::size_t>(i)];
  }

  void Remove(std::size_t p) {
    Erase(live_, p);
    Erase(groups_[group_[p]], p);
  }

  // The first entry at index `from` or further down that repeats the entry
  // at index i.
  std::optional<std::size_t> RepeatOf(std::int32_t i, std::int32_t from) const {
    const std::optional<std::size_t> p = PositionOf(i);
    const std::optional<std::size_t> start = PositionOf(std::max(from, i + 1));
    if (!p || !start) return std::nullopt;
    const std::vector<std::size_t>& group = groups_[group_[*p]];
    const auto it = std::lower_bound(group.begin(), group.end(), *start);
    if (it == group.end()) return std::nullopt;
    return *it;
  }

  // The position of the first entry still there that is `wanted`.
  std::optional<std::size_t> Find(const Entry& wanted) const {
    for (const std::size_t p : live_) {
      if (SameEntry(entries_[p], wanted)) return p;
    }
    return std::nullopt;
  }

 private:
  // Takes p out of positions kept in order.
  static void Erase(std::vector<std::size_t>& positions, std::size_t p) {
    positions.erase(std::lower_bound(positions.begin(), positions.end(), p));
  }

  std::vector<Entry> entries_;
  // The positions still there, in list order; each position's group of
  // repeats; and the positions still there in each group.
  std::vector<std::size_t> live_;
  std::vector<std::size_t> group_;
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

struct PassResult {
  int removed = 0;
  // The list changed otherwise than by the pass's own removals: what the
  // pass left must be read to be known.
  bool disturbed = false;
};

// One pass of the scan over the `count` entries the list holds. A clicked
// entry that the client has not taken yet is counted in `pending`; one
// whose text `going` still counts is taken to be such an entry of an
// earlier pass and left alone.
class ScanPass {
 public:
  ScanPass(win::Hwnd list, std::int32_t count, win::Hwnd removeButton, ProgressCaption& caption,
           const wait::Deadline& deadline, TextCounts& pending, TextCounts going)
      : list_(list),
        removeButton_(removeButton),
        caption_(caption),
        deadline_(deadline),
        pending_(pending),
        going_(std::move(going)),
        scan_(ReadAll(list, count, deadline)),
        end_(count) {}

  // Each step takes one entry, from the top down, and removes the later
  // entries that repeat it.
  PassResult Run() {
    std::int32_t i = 0;  // the list's index of the step's entry
    Entry last;          // the entry of the step before
    while (i <= end_ - 2) {
      ProcessPendingEvents();
      if (deadline_.Passed()) break;
      if (const std::int32_t now = WalkCount(list_); now != scan_.Live()) {
        ReadAfresh(now);
        // Go on after the entry of the step before, wherever it is now.
        if (const auto k = scan_.Find(last)) i = scan_.IndexOf(*k) + 1;
      }
      const std::optional<std::size_t> p = scan_.PositionOf(i);
      // The scan ends at the first entry without a second field.
      if (!p || scan_.At(*p).secondField.empty()) break;
      last = scan_.At(*p);
      if (i + 1 <= end_ - 1) caption_.At(i, i + 1);
      i = RemoveRepeatsOf(i, last);
      if (stopped_ || deadline_.Passed()) break;
      if (i >= 0 && i + 1 <= end_ - 1) caption_.At(i, end_ - 1);
      ++i;
    }
    return result_;
  }

 private:
  // Removes the entries further down that repeat `earlier`, the entry at
  // index i, one by one from the top. When the client changes the list
  // meanwhile, the step goes on from `earlier` wherever it is now. Gives
  // the index the step ends at: `earlier`'s, or the one before the place
  // it had when the client took it away.
  std::int32_t RemoveRepeatsOf(std::int32_t i, const Entry& earlier) {
    std::int32_t from = i + 1;  // where the next repeat is looked for
    while (const auto q = scan_.RepeatOf(i, from)) {
      const std::int32_t j = scan_.IndexOf(*q);
      if (j > end_ - 1) break;
      if (deadline_.Passed()) {
        stopped_ = true;
        break;
      }
      caption_.At(i, j);
      const Entry later = scan_.At(*q);
      if (auto it = going_.find(later.text); it != going_.end() && it->second > 0) {
        --it->second;  // clicked before and still going: on with the next
        from = j + 1;
        continue;
      }
      const Removal removal = RemoveIfStillThere(list_, removeButton_, j, later);
      if (removal == Removal::kSelectionTaken) {
        MarkSelectionTaken(j);
        result_.disturbed = true;
        from = j + 1;  // the member's selection is left alone
        continue;
      }
      if (removal == Removal::kRemoved) {
        const std::int32_t after = WalkCount(list_);
        if (after == scan_.Live() - 1) {  // it went, and nothing else changed
          scan_.Remove(*q);
          ++result_.removed;
          from = j;  // the entry below it has moved up into its place
          continue;
        }
        ReadAfresh(after);
        if (StillAt(earlier, i) && StillAt(later, j)) {
          // The click has not taken it (yet): on with the next.
          ++pending_[later.text];
          from = j + 1;
          continue;
        }
      } else {
        ReadAfresh(WalkCount(list_));
      }
      // The list changed under the step: go on from the earlier entry,
      // wherever it is now, or after its place once the client took it.
      const auto k = scan_.Find(earlier);
      if (!k) return std::min(i, scan_.Live()) - 1;
      i = scan_.IndexOf(*k);
      from = i + 1;
    }
    return i;
  }

  // Whether the first entry that reads as `entry` is at index i.
  bool StillAt(const Entry& entry, std::int32_t i) const {
    const auto k = scan_.Find(entry);
    return k && scan_.IndexOf(*k) == i;
  }

  // The list changed under the pass: read it again, and end no sooner
  // than it does now.
  void ReadAfresh(std::int32_t count) {
    scan_ = Snapshot(ReadAll(list_, count, deadline_));
    end_ = std::max(end_, scan_.Live());
    result_.disturbed = true;
  }

  const win::Hwnd list_, removeButton_;
  ProgressCaption& caption_;
  const wait::Deadline& deadline_;
  TextCounts& pending_;
  TextCounts going_;
  Snapshot scan_;
  std::int32_t end_;      // the count at the start, or later once mail came
  bool stopped_ = false;  // at the limit within a step
  PassResult result_;
};

// The entries a scan of `entries` would remove: each later entry that
// repeats an earlier one, the earlier ones up to the first without a
// second field.
TextCounts DuplicatesIn(const std::vector<Entry>& entries) {
  TextCounts duplicates;
  std::unordered_map<std::u16string, bool> firstSeen;  // key: earlier before the end
  bool ended = false;
  for (const Entry& entry : entries) {
    std::u16string key = RepeatKey(entry);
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
void RemoveDuplicates(win::Hwnd list, std::int32_t count, win::Hwnd removeButton, forms::Form& form,
                      std::int16_t showProgress, const std::u16string& savedCaption,
                      const std::function<std::u16string(std::int32_t, std::int32_t)>& progress) {
  const wait::Deadline deadline;
  ProgressCaption caption(form, showProgress == -1, progress);
  TextCounts pending;
  for (std::int32_t passCount = count;;) {
    ScanPass scan(list, passCount, removeButton, caption, deadline, pending, pending);
    const PassResult pass = scan.Run();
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
    wait::Until([&] { return DuplicatesIn(ReadAll(list, WalkCount(list), deadline)).empty(); });
  }
  caption.Finish();
  SetFormCaption(form, savedCaption);
}

std::u16string FormCaption(forms::Form& form) { return GetCaption(form.hwnd()); }

void SetFormCaption(forms::Form& form, const std::u16string& caption) {
  win::SetWindowTextA(form.hwnd(), ansi::FromUtf16(caption).c_str());
}

}  // namespace tolvenar::item_list
