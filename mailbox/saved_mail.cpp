// The saved-mail window: the "AOL Child" captioned "Incoming/Saved Mail",
// its single item list and its remove button.
#include "client/calls.h"
#include "client/outcome.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "mailbox/internal/item_list.h"
#include "mailbox/mailbox.h"
#include "text/decimal.h"

namespace tolvenar {

namespace classes = window_model::classes;

namespace {

constexpr int kRemoveButton = 4;  // the window's fourth icon

win::Hwnd SavedMailWindow() {
  return window_model::ClientWindowCaptioned(window_model::captions::kSavedMail);
}

win::Hwnd ItemList(win::Hwnd window) { return calls::Child(window, classes::kTree); }

win::Hwnd RemoveButton(win::Hwnd window) {
  return calls::NthChild(window, classes::kIcon, kRemoveButton);
}

// Gives an empty Entry when n is outside the list, so both getters below return empty text. With
// three entries, n = 3 or n = -1 ends here. An entry that goes after the range check also reads as
// empty.
item_list::Entry ReadEntry(std::int32_t n) {
  const win::Hwnd list = ItemList(SavedMailWindow());
  if (!item_list::InRange(list, n)) return {};
  return item_list::Read(list, n);
}

}  // namespace

std::int32_t CountSavedMail() {
  const wait::Operation operation;
  // Without the window the count is 0, its answer, though it was asked of
  // no list.
  const outcome::NoWindowExpected noWindowIsAnAnswer;
  return item_list::Count(ItemList(SavedMailWindow()));
}

void ListSavedMail(forms::ListBox& list) {
  const wait::Operation operation;
  const win::Hwnd window = window_model::ToActOn(SavedMailWindow());
  if (window == 0) return;
  item_list::AppendTails(ItemList(window), list);
}

std::u16string GetSavedMailSecondField(std::int32_t n) {
  const wait::Operation operation;
  return ReadEntry(n).secondField;
}

std::u16string GetSavedMailTail(std::int32_t n) {
  const wait::Operation operation;
  return ReadEntry(n).tail;
}

void OpenSavedMailItem(std::int32_t n) {
  wait::Operation operation;
  item_list::Open(ItemList(SavedMailWindow()), n);
}

void RemoveSavedMailItem(std::int32_t n) {
  wait::Operation operation;
  const win::Hwnd window = SavedMailWindow();
  item_list::Remove(ItemList(window), RemoveButton(window), n);
}

void RemoveSavedMailDuplicates(forms::Form& form, std::int16_t showProgress) {
  wait::Operation operation;
  const win::Hwnd window = SavedMailWindow();
  const win::Hwnd list = ItemList(window);
  const std::int32_t count = item_list::WalkCount(list);
  if (count < 2) return;
  const win::Hwnd removeButton = RemoveButton(window);
  const std::u16string saved = item_list::FormCaption(form);
  item_list::RemoveDuplicates(list, count, removeButton, form, showProgress, saved,
                              [](std::int32_t i, std::int32_t j) {
                                return u"Checking #" + Decimal(i) + u" with #" + Decimal(j);
                              });
}

}  // namespace tolvenar
