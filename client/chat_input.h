// Inside the library: posting a chat line, telling its callers whether the
// line could be written.
#pragma once

#include <string>

namespace tolvenar::chat_line {

// SendChat; false when the line could not be written into the room's
// input: then nothing was entered.
bool Post(std::u16string& text);

}  // namespace tolvenar::chat_line
