// Inside the library: ReplaceText's substitutions over a text that stays
// as it is, for callers whose text is a constant or a temporary.
#pragma once

#include <string>

namespace tolvenar {

// What ReplaceText would set `text` to; `text` is left alone.
std::u16string ReplacedText(const std::u16string& text, const std::u16string& find,
                            const std::u16string& with);

}  // namespace tolvenar
