// Mailboxes: the client's online mailbox window (a tab control whose pages
// each hold an item list of mail entries) and its "Incoming/Saved Mail"
// window (a single item list).
//
// An entry's text splits at tab characters: the first field, the second
// field (between the first and second tab) and the tail (everything after
// the second tab). An entry with fewer than two tabs has an empty second
// field and its whole text as tail. Entries count from 0.
//
// Every operation finds its windows afresh. Without the window the
// counts are 0, the readers give the empty text and the actions do
// nothing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win.h"

namespace forms {
class Form;
class ListBox;
}  // namespace forms

namespace tolvenar {

// ------------------------------------------------------- online mailbox
// The first "AOL Child" of the client whose first tab control holds a
// page; 0 if none.
win::Hwnd FindMailbox();

// Entries in the item list of the first, second and third page.
std::int32_t CountMailboxPage1();
std::int32_t CountMailboxPage2();
std::int32_t CountMailboxPage3();

// Appends the tail of every entry of a page to `list`, after what it
// holds. Events are processed before each entry.
void ListMailboxPage1(forms::ListBox& list);
void ListMailboxPage2(forms::ListBox& list);
void ListMailboxPage3(forms::ListBox& list);

// One part of entry n of page 1; empty when n is out of range.
std::u16string GetMailboxItemSecondField(std::int32_t n);
std::u16string GetMailboxItemTail(std::int32_t n);

// Selects entry n of a page and presses Enter on its list. The keys are
// posted: the client opens the mail after the call returns.
void OpenMailboxPage1Item(std::int32_t n);
void OpenMailboxPage2Item(std::int32_t n);
void OpenMailboxPage3Item(std::int32_t n);

// Selects entry n of page 1 and clicks the mailbox's remove button.
void RemoveMailboxItem(std::int32_t n);
// Removes every entry of page 1 whose second field equals `text`, case
// ignored.
void RemoveMailboxItemsMatching(const std::u16string& text);
// Removes the entries of page 1 whose second field differs from `text`,
// case ignored, up to the first entry with an empty second field.
void RemoveMailboxItemsNotMatching(const std::u16string& text);
// Removes every entry of page 1 whose second field and tail equal, case
// included, those of an earlier entry; the earlier one stays. A scan ends
// at an entry whose second field is empty. With `showProgress` -1 the
// form's caption shows each comparison; it is given back at the end.
void RemoveMailboxDuplicates(forms::Form& form, std::int16_t showProgress);

// ------------------------------------------------------------ saved mail
std::int32_t CountSavedMail();
void ListSavedMail(forms::ListBox& list);
std::u16string GetSavedMailSecondField(std::int32_t n);
std::u16string GetSavedMailTail(std::int32_t n);
void OpenSavedMailItem(std::int32_t n);
// Selects entry n and clicks the window's remove button.
void RemoveSavedMailItem(std::int32_t n);
// As RemoveMailboxDuplicates, on the saved-mail window; a list of fewer
// than two entries is left alone, its caption untouched.
void RemoveSavedMailDuplicates(forms::Form& form, std::int16_t showProgress);

}  // namespace tolvenar
