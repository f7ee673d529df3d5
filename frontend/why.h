// The explanation of the locators' choices, for `tree --why` and `why`.
#pragma once

#include <string>
#include <vector>

#include "client/signatures.h"

namespace frontend {

struct Io;

// While it lives, with `on`, every call the calls record takes goes to the
// error output as "trace: ..." lines, as --trace does for an operation.
class TraceCalls {
 public:
  TraceCalls(bool on, Io& io);
  ~TraceCalls();
  TraceCalls(const TraceCalls&) = delete;
  TraceCalls& operator=(const TraceCalls&) = delete;

 private:
  bool on_;
};

// For each signature, the client windows its locator walks, the first
// test each failed, and the one it took; text, or JSON (one object, or
// an array for more than one).
std::string WhyReport(const std::vector<const tolvenar::signatures::Signature*>& which, bool json);

}  // namespace frontend
