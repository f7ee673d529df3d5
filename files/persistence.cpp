// Text-box, list and combo-box files.
//
// A save builds the whole file first and replaces the old one only once the
// new one is completely on disk, so a save that fails at any step (the new
// file cannot be created, a write or the close fails, the move is refused)
// leaves the old file byte for byte and removes its own leftovers.
//
// Every operation reads or writes its file in one piece and holds nothing
// open, so a handler that runs while a list loads may use files as well.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "files/fields.h"
#include "files/files.h"
#include "files/paths.h"
#include "platform/ansi.h"
#include "platform/win.h"

namespace tolvenar {
namespace {

namespace fs = std::filesystem;

// The file's path for the standard library, named exactly as the ANSI
// routines would name it.
bool FilePath(const std::u16string& fileName, std::string& ansiPath,
              fs::path& path) {
  if (!files_internal::ToAnsiPath(fileName, ansiPath)) return false;
  path = fs::path(fileName);
  return true;
}

bool WriteNewFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

void ReplaceFile(const std::u16string& fileName, const std::string& bytes) {
  std::string ansiPath;
  fs::path target;
  if (!FilePath(fileName, ansiPath, target)) return;
  // Opening a read-only file or a folder for output is refused.
  const win::Dword attributes = win::GetFileAttributesA(ansiPath.c_str());
  if (attributes != win::INVALID_FILE_ATTRIBUTES &&
      (attributes &
       (win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return;
  }
  // A name beside the target that nothing uses yet.
  constexpr int kTries = 100;
  fs::path temporary;
  std::error_code error;
  for (int i = 0; i < kTries && temporary.empty(); ++i) {
    fs::path candidate = target;
    candidate += ".~" + std::to_string(i) + ".tmp";
    if (!fs::exists(candidate, error) && !error) temporary = candidate;
  }
  if (temporary.empty()) return;
  if (WriteNewFile(temporary, bytes)) {
    fs::rename(temporary, target, error);
    if (!error) return;
  }
  fs::remove(temporary, error);
}

bool ReadWholeFile(const std::u16string& fileName, std::string& bytes) {
  std::string ansiPath;
  fs::path path;
  if (!FilePath(fileName, ansiPath, path)) return false;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string Line(const std::u16string& text) {
  return ansi::FromUtf16(text) + "\r\n";
}

template <typename Box>
void SaveEntries(const std::u16string& fileName, Box& box) {
  std::string bytes;
  const std::int32_t count = box.ListCount();
  for (std::int32_t i = 0; i < count; ++i) bytes += Line(box.List(i));
  ReplaceFile(fileName, bytes);
}

// The loaders let the application's handlers run once per field. Loading
// is not a wait, so the step only handles what is pending and never idles.
void ProcessPendingEvents() { forms::DoEventsWithin(0); }

template <typename Box>
void LoadEntries(const std::u16string& fileName, Box& box) {
  std::string bytes;
  if (!ReadWholeFile(fileName, bytes)) return;
  for (const std::string& field : ReadDelimitedFields(bytes)) {
    ProcessPendingEvents();
    box.AddItem(ansi::ToUtf16(field));
  }
}

}  // namespace

void SaveTextBox(forms::TextBox& textBox, const std::u16string& fileName) {
  ReplaceFile(fileName, Line(textBox.Text()));
}

void LoadTextBox(forms::TextBox& textBox, const std::u16string& fileName) {
  std::string bytes;
  if (!ReadWholeFile(fileName, bytes)) bytes.clear();
  textBox.SetText(ansi::ToUtf16(bytes));
}

void SaveList(const std::u16string& fileName, forms::ListBox& list) {
  SaveEntries(fileName, list);
}

void SaveCombo(const std::u16string& fileName, forms::ComboBox& combo) {
  SaveEntries(fileName, combo);
}

void LoadList(const std::u16string& fileName, forms::ListBox& list) {
  LoadEntries(fileName, list);
}

void LoadCombo(const std::u16string& fileName, forms::ComboBox& combo) {
  LoadEntries(fileName, combo);
}

void SaveListPair(const std::u16string& fileName, forms::ListBox& first,
                  forms::ListBox& second) {
  std::string bytes;
  const std::int32_t count = first.ListCount();
  const std::int32_t secondCount = second.ListCount();
  for (std::int32_t i = 0; i < count; ++i) {
    const std::u16string after = i < secondCount ? second.List(i) : u"";
    bytes += Line(first.List(i) + u"*" + after);
  }
  ReplaceFile(fileName, bytes);
}

void LoadListPair(const std::u16string& fileName, forms::ListBox& first,
                  forms::ListBox& second) {
  std::string bytes;
  if (!ReadWholeFile(fileName, bytes)) return;
  for (const std::string& field : ReadDelimitedFields(bytes)) {
    ProcessPendingEvents();
    const auto [before, after] = SplitPairField(field);
    first.AddItem(ansi::ToUtf16(before));
    second.AddItem(ansi::ToUtf16(after));
  }
}

std::u16string JoinListInParentheses(forms::ListBox& list) {
  const std::int32_t count = list.ListCount();
  if (count <= 0 || list.List(0).empty()) return {};
  std::u16string joined;
  for (std::int32_t i = 0; i < count; ++i) {
    joined += u'(';
    joined += list.List(i);
    joined += u"), ";
  }
  joined.resize(joined.size() - 2);
  return joined;
}

}  // namespace tolvenar
