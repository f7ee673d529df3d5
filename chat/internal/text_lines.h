// A text's lines taken one after another in a single pass, each exactly as
// GetLine gives it by number, so a long text costs its length once rather
// than once per line.
#pragma once

#include <cstddef>
#include <string>

namespace tolvenar::chat {

class TextLines {
 public:
  // Keeps a reference: the text must outlive this.
  explicit TextLines(const std::u16string& text);

  // Puts the next line into `line`; false once every line has been given.
  // A text without a carriage return is one line, given whole; otherwise
  // a line runs up to its carriage return, without any line feed.
  bool Next(std::u16string& line);

 private:
  const std::u16string& text_;
  std::size_t begin_ = 0;
  bool done_;
  bool whole_;
};

}  // namespace tolvenar::chat
