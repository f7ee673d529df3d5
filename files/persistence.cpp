// Text-box, list and combo-box files.
//
// A file is in the ANSI code page when the code page holds every character
// of it, byte for byte as it always was; otherwise it is UTF-8 after a
// byte order mark, so that no character is lost. Every loader reads a file
// that begins with that mark as UTF-8, any other in the code page.
//
// Every operation reads or writes its file in one piece and holds nothing
// open, so a handler that runs while a list loads may use files as well.
#include <string>
#include <vector>

#include "files/files.h"
#include "files/internal/fields.h"
#include "files/internal/paths.h"
#include "platform/ansi.h"
#include "platform/utf8.h"

namespace tolvenar {
namespace {

using files_internal::Guarded;

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

bool BeginsWithUtf8Mark(const std::string& bytes) { return bytes.rfind(kUtf8Mark, 0) == 0; }

// The file's bytes for its whole text.
std::string Encode(const std::u16string& text) {
  std::string bytes = ansi::FromUtf16(text);
  // An ANSI file that began with the mark's three characters would read
  // back as UTF-8, so that one is UTF-8 as well.
  if (ansi::ToUtf16(bytes) == text && !BeginsWithUtf8Mark(bytes)) return bytes;
  return kUtf8Mark + utf8::FromUtf16(text);
}

// How a file's bytes read as text.
struct Decoder {
  bool isUtf8 = false;
  std::u16string operator()(const std::string& bytes) const {
    return isUtf8 ? *utf8::ToUtf16(bytes, utf8::Malformed::Replace) : ansi::ToUtf16(bytes);
  }
};

// The decoder for the file, its mark taken off the bytes.
Decoder DecoderFor(std::string& bytes) {
  if (!BeginsWithUtf8Mark(bytes)) return {};
  bytes.erase(0, 3);
  return {true};
}

void Save(const std::u16string& fileName, const std::u16string& text) {
  std::string path, problem;
  if (!files_internal::ToAnsiPath(fileName, path, problem)) {
    files_internal::MarkFileError(problem);
    return;
  }
  files_internal::ReplaceFile(path, Encode(text));
}

// The file's bytes, or false with the file error marked.
bool Load(const std::u16string& fileName, std::string& bytes) {
  std::string path, problem;
  if (!files_internal::ToAnsiPath(fileName, path, problem)) {
    files_internal::MarkFileError(problem);
    return false;
  }
  return files_internal::ReadWholeFile(path, bytes);
}

std::u16string Line(const std::u16string& text) { return text + u"\r\n"; }

template <typename Box>
void SaveEntries(const std::u16string& fileName, Box& box) {
  std::u16string text;
  const std::int32_t count = box.ListCount();
  for (std::int32_t i = 0; i < count; ++i) text += Line(box.List(i));
  Save(fileName, text);
}

// Each field of the file, with how the file's text reads, for `add`. The
// application's handlers run before each field, so they go on while a long
// list loads; loading is not a wait, so the step only handles what is
// pending and never idles.
template <typename Add>
void ForEachField(const std::u16string& fileName, const Add& add) {
  std::string bytes;
  if (!Load(fileName, bytes)) return;
  const Decoder decode = DecoderFor(bytes);
  for (const std::string& field : ReadDelimitedFields(bytes)) {
    forms::DoEventsWithin(0);
    add(field, decode);
  }
}

template <typename Box>
void LoadEntries(const std::u16string& fileName, Box& box) {
  ForEachField(fileName, [&](const std::string& field, const Decoder& decode) {
    box.AddItem(decode(field));
  });
}

}  // namespace

void SaveTextBox(forms::TextBox& textBox, const std::u16string& fileName) {
  Guarded([&] { Save(fileName, Line(textBox.Text())); });
}

void LoadTextBox(forms::TextBox& textBox, const std::u16string& fileName) {
  Guarded([&] {
    std::string bytes;
    std::u16string text;
    if (Load(fileName, bytes)) text = DecoderFor(bytes)(bytes);
    textBox.SetText(text);
  });
}

void SaveList(const std::u16string& fileName, forms::ListBox& list) {
  Guarded([&] { SaveEntries(fileName, list); });
}

void SaveCombo(const std::u16string& fileName, forms::ComboBox& combo) {
  Guarded([&] { SaveEntries(fileName, combo); });
}

void LoadList(const std::u16string& fileName, forms::ListBox& list) {
  Guarded([&] { LoadEntries(fileName, list); });
}

void LoadCombo(const std::u16string& fileName, forms::ComboBox& combo) {
  Guarded([&] { LoadEntries(fileName, combo); });
}

void SaveListPair(const std::u16string& fileName, forms::ListBox& first, forms::ListBox& second) {
  Guarded([&] {
    std::u16string text;
    const std::int32_t count = first.ListCount();
    const std::int32_t secondCount = second.ListCount();
    for (std::int32_t i = 0; i < count; ++i) {
      const std::u16string after = i < secondCount ? second.List(i) : u"";
      text += Line(first.List(i) + u"*" + after);
    }
    Save(fileName, text);
  });
}

void LoadListPair(const std::u16string& fileName, forms::ListBox& first, forms::ListBox& second) {
  Guarded([&] {
    ForEachField(fileName, [&](const std::string& field, const Decoder& decode) {
      const auto [before, after] = SplitPairField(field);
      first.AddItem(decode(before));
      second.AddItem(decode(after));
    });
  });
}

std::u16string JoinListInParentheses(forms::ListBox& list) {
  return Guarded([&] {
    const std::int32_t count = list.ListCount();
    if (count <= 0 || list.List(0).empty()) return std::u16string();
    std::u16string joined;
    for (std::int32_t i = 0; i < count; ++i) {
      joined += u'(';
      joined += list.List(i);
      joined += u"), ";
    }
    joined.resize(joined.size() - 2);
    return joined;
  });
}

}  // namespace tolvenar
