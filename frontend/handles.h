// Window handles as people copy them out of window inspectors: "0x" and
// hexadecimal digits, as `tree` prints them, or a decimal number, as the
// locators print them.
#pragma once

#include <optional>
#include <string>

#include "platform/win.h"

namespace frontend {

// "0x0001002A" (one to eight hexadecimal digits after 0x, any case) or a
// decimal number from 0 to 4294967295; nullopt otherwise.
std::optional<win::Hwnd> ParseWindowHandle(const std::string& text);

// "0x0001002A".
std::string HandleText(win::Hwnd window);

}  // namespace frontend
