// A second process holding a list box and a combo box, for the tests of
// messages that cross a process boundary.
#pragma once

namespace win32_test {

inline constexpr char kListServerFlag[] = "--list-server";
inline constexpr char kListServerClass[] = "TolvenarListServer";
// The items of both lists, in the ANSI code page.
inline constexpr const char* kListServerItems[] = {"abc\x95", "(`\xB7\xB1\xF7\xBB second"};

// Shows a top-level window of kListServerClass captioned `caption` with a
// "ListBox" and a "ComboBox" child holding kListServerItems, and runs until
// the window is closed or 30 s have passed. Returns the exit code.
int RunListServer(const char* caption);

}  // namespace win32_test
