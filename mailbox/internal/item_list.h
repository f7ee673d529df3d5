// What the mailbox window and the saved-mail window share: reading and
// splitting an item list's entries, selecting, opening and removing them,
// and the duplicate scan. Internal to mailbox/.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win.h"

namespace forms {
class Form;
class ListBox;
}  // namespace forms

namespace tolvenar::item_list {

struct Entry {
  bool exists = false;  // false: the list had no such entry when read
  std::u16string text;  // whole, as read: tells one entry from another
  std::u16string secondField;
  std::u16string tail;  // never holds a NUL
};

// Whether two reads found the same entry: both there, with the same text.
bool SameEntry(const Entry& a, const Entry& b);

// The most entries a walk over an item list reads. No mailbox comes near
// it; a list that claims more (as a broken one can, up to 0x7FFFFFFF)
// would otherwise be walked for hours, and its count overflow the index
// arithmetic of the removal loops.
constexpr std::int32_t kLargestList = 5'000;

// LB_GETCOUNT; 0 for a missing list.
std::int32_t Count(win::Hwnd list);
// The count a walk goes by: Count, but no more than kLargestList. A list
// that claims more marks the call as failed, with the count it claimed.
std::int32_t WalkCount(win::Hwnd list);
// Reads and splits entry `index`. An entry claiming a length past
// calls::kReadLimit reads as there but empty, without being fetched.
Entry Read(win::Hwnd list, std::int32_t index);
bool InRange(win::Hwnd list, std::int32_t index);

// Appends every entry's tail to `out`, processing events before each.
void AppendTails(win::Hwnd list, forms::ListBox& out);

// Selects entry n and presses Enter on the list, when n is in range and
// the selection is still entry n just before the keys (the member may click
// another entry meanwhile; it is selected again once). When it is not,
// nothing is pressed and the call is marked as not found.
void Open(win::Hwnd list, std::int32_t n);
// Selects entry n and clicks the remove button, when n is in range and,
// just before the click, entry n still reads as it did before the
// selection and is still the selection. Otherwise nothing is clicked and
// the call is marked as not found.
void Remove(win::Hwnd list, win::Hwnd removeButton, std::int32_t n);

enum class Removal {
  kRemoved,         // clicked on the entry meant
  kListChanged,     // the client changed the list first: nothing clicked
  kSelectionTaken,  // the member kept another selection: nothing clicked
};

// Selects entry j and processes events; then, when entry j still reads as
// `meant` and is still the selection (selected again once if the member
// clicked another), clicks the remove button and processes events. The
// member may be working in the same list meanwhile.
Removal RemoveIfStillThere(win::Hwnd list, win::Hwnd removeButton, std::int32_t j,
                           const Entry& meant);

// Marks the call as not done for an entry the member's selection kept.
void MarkSelectionTaken(std::int32_t index);

// Entries by text, with how many of each.
using TextCounts = std::unordered_map<std::u16string, int>;
// How many of the entries `toGo` are not among `going` (entries clicked
// that the client has not taken away yet).
int Unfinished(const TextCounts& toGo, const TextCounts& going);
// Marks the call as not finished: `left` entries it meant to remove are
// still there after its last pass.
void MarkUnfinished(int left);

// How often at most the duplicate scan sets its progress caption: no
// faster than a person can read it.
constexpr std::uint64_t kProgressIntervalMs = 250;

// The duplicate scan of both windows, over the `count` entries the list
// held when the operation began. `progress(i, j)` is the caption for the
// comparison of entry i with entry j, shown while `showProgress` is -1, at
// most once every kProgressIntervalMs, the last comparison always; the
// caption found at the start is given back on both ways out of the scan.
void RemoveDuplicates(win::Hwnd list, std::int32_t count, win::Hwnd removeButton, forms::Form& form,
                      std::int16_t showProgress, const std::u16string& savedCaption,
                      const std::function<std::u16string(std::int32_t, std::int32_t)>& progress);

std::u16string FormCaption(forms::Form& form);
void SetFormCaption(forms::Form& form, const std::u16string& caption);

}  // namespace tolvenar::item_list
