// The explanation of the locators' choices, for `tree --why` and `why`.
#pragma once

#include <string>
#include <vector>

#include "client/signatures.h"

namespace frontend {

// For each signature, the client windows its locator walks, the first
// test each failed, and the one it took; text, or JSON (one object, or
// an array for more than one).
std::string WhyReport(const std::vector<const tolvenar::signatures::Signature*>& which,
                      bool json);

}  // namespace frontend
