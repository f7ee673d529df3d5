// Rows of mailboxes: the online mailbox's three pages and the saved-mail
// window. Entries count from 0.
#include "frontend/rows.h"
#include "mailbox/mailbox.h"

// The rows here are laid out by hand, one operation a row.
// clang-format off

TOLVENAR_AREA(mailbox, 60, "Mailboxes")

TOLVENAR_OPERATION(mailbox, FindMailbox, Window, Client,
                   "The online mailbox window, 0 if none.")
TOLVENAR_OPERATION(mailbox, CountMailboxPage1, Int32, Client,
                   "Number of mails on the mailbox's first page; 0 without the mailbox.")
TOLVENAR_OPERATION(mailbox, CountMailboxPage2, Int32, Client,
                   "Number of mails on the mailbox's second page; 0 without the mailbox.")
TOLVENAR_OPERATION(mailbox, CountMailboxPage3, Int32, Client,
                   "Number of mails on the mailbox's third page; 0 without the mailbox.")
TOLVENAR_OPERATION(mailbox, ListMailboxPage1, None, Client,
                   "Lists the mails of the mailbox's first page (each entry's tail).",
                   (FillList, list, "the mails"))
TOLVENAR_OPERATION(mailbox, ListMailboxPage2, None, Client,
                   "Lists the mails of the mailbox's second page (each entry's tail).",
                   (FillList, list, "the mails"))
TOLVENAR_OPERATION(mailbox, ListMailboxPage3, None, Client,
                   "Lists the mails of the mailbox's third page (each entry's tail).",
                   (FillList, list, "the mails"))
TOLVENAR_OPERATION(mailbox, GetMailboxItemSecondField, Text, Client,
                   "The second field (after the first tab) of a mail on the first page.",
                   (Int32, n, "the entry, from 0"))
TOLVENAR_OPERATION(mailbox, GetMailboxItemTail, Text, Client,
                   "The tail (after the second tab) of a mail on the first page.",
                   (Int32, n, "the entry, from 0"))
TOLVENAR_OPERATION(mailbox, OpenMailboxPage1Item, None, Client,
                   "Opens a mail of the mailbox's first page; the client opens it after the call.",
                   (Int32, n, "the entry, from 0"))
TOLVENAR_OPERATION(mailbox, OpenMailboxPage2Item, None, Client,
                   "Opens a mail of the mailbox's second page; the client opens it after the call.",
                   (Int32, n, "the entry, from 0"))
TOLVENAR_OPERATION(mailbox, OpenMailboxPage3Item, None, Client,
                   "Opens a mail of the mailbox's third page; the client opens it after the call.",
                   (Int32, n, "the entry, from 0"))
TOLVENAR_OPERATION(mailbox, RemoveMailboxItem, None, Client,
                   "Removes a mail of the mailbox's first page.",
                   (Int32, n, "the entry, from 0"))
TOLVENAR_OPERATION(mailbox, RemoveMailboxItemsMatching, None, Client,
                   "Removes every first-page mail whose second field is this text (case ignored).",
                   (Text, text, "the second field to remove"))
TOLVENAR_OPERATION(mailbox, RemoveMailboxItemsNotMatching, None, Client,
                   "Removes the first-page mails whose second field differs from this text (case ignored).",
                   (Text, text, "the second field to keep"))
TOLVENAR_OPERATION(mailbox, RemoveMailboxDuplicates, None, Client,
                   "Removes every first-page mail that repeats an earlier one.",
                   (Form, form, "shows each comparison in its caption"),
                   (Flag, showProgress, "-1 to show progress in the form's caption"))
TOLVENAR_OPERATION(mailbox, CountSavedMail, Int32, Client,
                   "Number of mails in the \"Incoming/Saved Mail\" window; 0 without it.")
TOLVENAR_OPERATION(mailbox, ListSavedMail, None, Client,
                   "Lists the saved mails (each entry's tail).",
                   (FillList, list, "the mails"))
TOLVENAR_OPERATION(mailbox, GetSavedMailSecondField, Text, Client,
                   "The second field (after the first tab) of a saved mail.",
                   (Int32, n, "the entry, from 0"))
TOLVENAR_OPERATION(mailbox, GetSavedMailTail, Text, Client,
                   "The tail (after the second tab) of a saved mail.",
                   (Int32, n, "the entry, from 0"))
TOLVENAR_OPERATION(mailbox, OpenSavedMailItem, None, Client,
                   "Opens a saved mail; the client opens it after the call.",
                   (Int32, n, "the entry, from 0"))
TOLVENAR_OPERATION(mailbox, RemoveSavedMailItem, None, Client,
                   "Removes a saved mail.",
                   (Int32, n, "the entry, from 0"))
TOLVENAR_OPERATION(mailbox, RemoveSavedMailDuplicates, None, Client,
                   "Removes every saved mail that repeats an earlier one.",
                   (Form, form, "shows each comparison in its caption"),
                   (Flag, showProgress, "-1 to show progress in the form's caption"))
