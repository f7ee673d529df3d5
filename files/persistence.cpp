// Text-box, list and combo-box files.
//
// A save builds the whole file first, writes it to a new file beside the old
// one, flushes it to the disk and only then moves it into the old one's
// place, so a save that fails at any step (the new file cannot be created,
// a write, the flush or the close fails, the move is refused) leaves the old
// file byte for byte and removes its own leftovers, and a power cut leaves
// the old content or the new, never a part of it or an empty file.
//
// Every operation reads or writes its file in one piece and holds nothing
// open, so a handler that runs while a list loads may use files as well.
#include <algorithm>
#include <string>
#include <vector>

#include "files/fields.h"
#include "files/files.h"
#include "files/paths.h"
#include "platform/ansi.h"
#include "platform/win.h"

namespace tolvenar {
namespace {

// The candidates for the temporary file: the target's name with its last
// characters replaced by "~" and a number, no longer than the target's
// own, so a path the file routines take gives a temporary they take too.
std::string TemporaryName(const std::string& name, int attempt) {
  std::string mark(1, '~');
  mark += std::to_string(attempt);
  const std::size_t replaced = std::min(mark.size(), name.size());
  std::string candidate = name;
  for (std::size_t i = 0; i < replaced; ++i) {
    candidate[name.size() - replaced + i] = mark[mark.size() - replaced + i];
  }
  return candidate;
}

bool SameNameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  const auto fold = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&](char x, char y) { return fold(x) == fold(y); });
}

// A new file beside the target, made by this save alone; its path in
// `temporary`. INVALID_HANDLE_VALUE when none can be made.
win::Handle CreateTemporary(const std::string& target, std::string& temporary) {
  const std::size_t slash = target.find_last_of("/\\:");
  const std::string folder =
      slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name =
      slash == std::string::npos ? target : target.substr(slash + 1);
  if (name.empty()) return win::INVALID_HANDLE_VALUE;
  constexpr int kTries = 100;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const std::string candidate = TemporaryName(name, attempt);
    if (SameNameIgnoringAsciiCase(candidate, name)) continue;
    temporary = folder + candidate;
    // Only a name nothing uses: CREATE_NEW never opens an existing file.
    const win::Handle file =
        win::CreateFileA(temporary.c_str(), win::GENERIC_WRITE, 0,
                         win::CREATE_NEW, win::FILE_ATTRIBUTE_NORMAL);
    if (file != win::INVALID_HANDLE_VALUE) return file;
  }
  return win::INVALID_HANDLE_VALUE;
}

// Writes the bytes and puts them on the disk; closes the file either way.
bool WriteAndFlush(win::Handle file, const std::string& bytes) {
  win::Dword written = 0;
  bool ok = win::WriteFile(file, bytes.data(),
                           static_cast<win::Dword>(bytes.size()), &written) != 0 &&
            written == bytes.size();
  ok = ok && win::FlushFileBuffers(file) != 0;
  return win::CloseHandle(file) != 0 && ok;
}

void ReplaceFile(const std::u16string& fileName, const std::string& bytes) {
  std::string target;
  if (!files_internal::ToAnsiPath(fileName, target)) return;
  // Opening a read-only file or a folder for output is refused.
  const win::Dword attributes = win::GetFileAttributesA(target.c_str());
  if (attributes != win::INVALID_FILE_ATTRIBUTES &&
      (attributes &
       (win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return;
  }
  // Far more than any list or text box holds; WriteFile takes 32 bits.
  if (bytes.size() > 0x7FFFFFFFu) return;
  std::string temporary;
  const win::Handle file = CreateTemporary(target, temporary);
  if (file == win::INVALID_HANDLE_VALUE) return;
  // The old file gives way only to a new one that is wholly on the disk,
  // and the move itself is on the disk before the save returns.
  if (WriteAndFlush(file, bytes) &&
      win::MoveFileExA(temporary.c_str(), target.c_str(),
                       win::MOVEFILE_REPLACE_EXISTING |
                           win::MOVEFILE_WRITE_THROUGH) != 0) {
    return;
  }
  win::DeleteFileA(temporary.c_str());
}

bool ReadWholeFile(const std::u16string& fileName, std::string& bytes) {
  std::string path;
  if (!files_internal::ToAnsiPath(fileName, path)) return false;
  const win::Handle file =
      win::CreateFileA(path.c_str(), win::GENERIC_READ, win::FILE_SHARE_READ,
                       win::OPEN_EXISTING, win::FILE_ATTRIBUTE_NORMAL);
  if (file == win::INVALID_HANDLE_VALUE) return false;
  bytes.clear();
  constexpr win::Dword kChunk = 64 * 1024;
  std::vector<char> chunk(kChunk);
  bool ok = true;
  for (;;) {
    win::Dword count = 0;
    if (win::ReadFile(file, chunk.data(), kChunk, &count) == 0) {
      ok = false;
      break;
    }
    if (count == 0) break;  // the end of the file
    bytes.append(chunk.data(), count);
  }
  win::CloseHandle(file);
  return ok;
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
