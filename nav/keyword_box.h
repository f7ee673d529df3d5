// Inside the library: a keyword or client link typed into the client's
// keyword box and entered, the step that GotoKeyword is and that other
// areas' operations (an instant message's send link) take.
#pragma once

#include <string>

namespace tolvenar::keyword_box {

// `text` comes back as the code page gave it. False when the text could
// not be written into the box: then nothing was entered.
bool Enter(std::u16string& text);

}  // namespace tolvenar::keyword_box
