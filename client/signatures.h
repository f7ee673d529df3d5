// What the library's locators recognise the client's windows by: each
// signature is a list of named tests, tried in order, that a candidate
// must all pass. The locators take the first candidate that passes, and
// `tolvenar why` tells each candidate's first failed test from the same
// lists, so the explanation cannot drift from what the locator does.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win.h"

namespace tolvenar::signatures {

struct Test {
  // What a window that fails the test lacks or has, as a user reads it:
  // "no RICHCNTL child".
  const char* failure;
  bool (*passes)(win::Hwnd window);
};

struct Signature {
  const char* locator;  // the operation that takes the window: "FindChatRoom"
  // The window it takes, after "takes ": "the first AOL Child ... that ...".
  const char* takes;
  std::vector<Test> tests;
};

// The candidates of every signature here are the client windows ("AOL
// Child" under the MDI client), in child order.
const Signature& ChatRoom();
const Signature& MemberWindow();
const Signature& ImWindow();
const Signature& Composer();
const Signature& OpenMail();
const Signature& Mailbox();
const Signature& Welcome();

// Every signature above, in the order `why` lists them.
const std::vector<const Signature*>& All();

// The index of the first test the window fails; tests.size() when it
// passes them all.
std::size_t FirstFailed(const Signature& signature, win::Hwnd window);
bool Matches(const Signature& signature, win::Hwnd window);

}  // namespace tolvenar::signatures
