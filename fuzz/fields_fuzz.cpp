// libFuzzer harness for the list-file field reader: any bytes, no crash, no
// hang, and fields that keep the reader's promises.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/internal/fields.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto fields = tolvenar::ReadDelimitedFields(bytes);

  std::size_t total = 0;
  for (const std::string& field : fields) {
    total += field.size();
    // A field never spans a line end.
    Require(field.find_first_of("\r\n") == std::string::npos);
    const auto [before, after] = tolvenar::SplitPairField(field);
    Require(before.find('*') == std::string::npos);
    Require(before.size() + after.size() + (field.find('*') != std::string::npos) == field.size());
  }
  // Fields are taken from the bytes, never made up: they fit in them, and
  // there is at most one more field than there are delimiters.
  Require(total <= size);
  std::size_t delimiters = 0;
  for (char c : bytes) delimiters += (c == ',' || c == '\r' || c == '\n');
  Require(fields.size() <= delimiters + 1);
  Require(size == 0 || !fields.empty());
  return 0;
}
