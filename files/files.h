// Settings files, list and text persistence, file attributes, sounds and
// media.
//
// Paths and settings cross to the file system in the ANSI code page. A path
// holding a character that the code page lacks cannot be named there (it
// would reach the file system with a "?" in its place, which is a wildcard
// to a directory search), so such a path is treated as naming no file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/forms.h"

namespace tolvenar {

// ------------------------------------------------------------ settings
// A file name without a folder names a file in the Windows folder.

// Writes key=value into the section, the key in upper case; creates the
// file, the section and the key as needed. The caller's key is unchanged.
// A write that could plant other keys or sections, or that names nothing,
// is refused and leaves the file as it was: a CR, LF or NUL in any of the
// three; "]" in the section; "=" in the key, or a key that begins with
// "["; a section or key that is empty once its spaces and tabs are
// trimmed (the profile routines trim them).
void WriteSetting(const std::u16string& section, const std::u16string& key,
                  const std::u16string& value, const std::u16string& fileName);

// The value of the key in the section (at most 749 characters), or the
// empty text. The caller's key is replaced by its lower-case form.
std::u16string ReadSetting(const std::u16string& section, std::u16string& key,
                           const std::u16string& fileName);

// ------------------------------------------------- list and text files
// Files are ANSI text with CR LF line ends. A save replaces the file as a
// whole or not at all: the new content goes to a new file beside it, is
// flushed to the disk, and then takes the old one's place by a move that is
// itself on the disk when the save returns. So a save that fails leaves the
// old file as it was, and a power cut at any moment leaves either the old
// content or the new, never a part of it or an empty file. A read-only file
// is not replaced. The new file's name is no longer than the old one's, so
// any path the file routines take can be saved. The list loaders append after what the
// box holds and run the event-processing step once per field; a file that
// cannot be read adds nothing.

void SaveTextBox(forms::TextBox& textBox, const std::u16string& fileName);
// The whole file, unchanged; the empty text when it cannot be read.
void LoadTextBox(forms::TextBox& textBox, const std::u16string& fileName);

void SaveList(const std::u16string& fileName, forms::ListBox& list);
void SaveCombo(const std::u16string& fileName, forms::ComboBox& combo);
void LoadList(const std::u16string& fileName, forms::ListBox& list);
void LoadCombo(const std::u16string& fileName, forms::ComboBox& combo);

// One line "first*second" per entry of the first list; where the second
// list has no entry at that index, the part after "*" is empty.
void SaveListPair(const std::u16string& fileName, forms::ListBox& first,
                  forms::ListBox& second);
// Each field split at its first "*"; a field without "*" goes whole to the
// first list and as an empty entry to the second, so the lists stay paired.
void LoadListPair(const std::u16string& fileName, forms::ListBox& first,
                  forms::ListBox& second);

// "(a), (b), (c)" for entries a, b and c; the empty text when the first
// entry is empty or the list has none.
std::u16string JoinListInParentheses(forms::ListBox& list);

// ------------------------------------------ attributes, sounds and media
// True is -1. A file is found by a directory search with the default mask:
// ordinary, read-only and archive files, not hidden or system files nor
// folders. Every operation but FileExists acts only on a path that the
// search finds and that names one file: a path with a wildcard is left
// alone.

std::int16_t FileExists(const std::u16string& path);
// The read-only 1, hidden 2, system 4, folder 16 and archive 32 bits; 0 when
// the file is not found.
std::int16_t ReadFileAttributes(const std::u16string& path);
void HideFile(const std::u16string& path);
void MakeFileReadOnly(const std::u16string& path);
void MakeFileNormal(const std::u16string& path);

// Starts the sound and returns at once; no default sound when it cannot be
// played. The path comes back in its ANSI form.
void PlaySoundFile(std::u16string& path);
// Plays or stops the file through the multimedia command language. The path
// is sent quoted, so one with spaces plays; a path holding a double quote
// could add words to the command and is not sent.
void PlayMedia(const std::u16string& path);
void StopMedia(const std::u16string& path);

}  // namespace tolvenar
