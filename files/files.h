// Settings files, list and text persistence, file attributes, sounds and
// media.
//
// Paths cross to the file system in the ANSI code page. A path holding a
// character that the code page lacks cannot be named there (it would reach
// the file system with a "?" in its place, which is a wildcard to a
// directory search), so such a path is treated as naming no file; nor is a
// device's name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with any
// extension, in any folder) ever opened.
//
// Each operation is an operation of its own for LastOutcome(): a save or
// load that fails is a FileError with the system's reason, and nothing is
// thrown out of one (memory that runs out is a Failed outcome). No file of
// more than file_rules::kReadLimit bytes is read or written.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/forms.h"

namespace tolvenar {

// ------------------------------------------------------------ settings
// A file name without a folder names a file in the Windows folder.

// Writes key=value into the section, the key in upper case; creates the
// file, the section and the key as needed. The caller's key is unchanged.
// The file stays ANSI while the code page holds its texts; one it cannot
// hold makes it UTF-16LE with a byte order mark (what Windows reads back
// as Unicode), and it stays so. The write replaces the file whole, so a
// write that fails or is killed leaves it as it was.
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
// Files have CR LF line ends and are ANSI text when the code page holds
// every character of them, byte for byte as ever; otherwise UTF-8 after a
// byte order mark. Every loader reads a file that begins with that mark as
// UTF-8, any other as ANSI. A save replaces the file as a whole or not at
// all: the new content goes to a new file beside it ("NAME~XXXXXXXX.tmp"),
// is flushed to the disk, and then takes the old one's place by a move
// that is itself on the disk when the save returns. So a save that fails
// leaves the old file as it was and removes its new file, and a power cut
// or a kill at any moment leaves either the old content or the new, never
// a part of it or an empty file; what a killed save left beside the file
// the next save of it removes. A read-only file is not replaced. Where the
// new file's name would be too long for the file routines, it is no longer
// than the old one's, so any path they take can be saved. The list loaders
// append after what the box holds and run the event-processing step once
// per field; a file that cannot be read adds nothing.

void SaveTextBox(forms::TextBox& textBox, const std::u16string& fileName);
// The whole file, unchanged; the empty text when it cannot be read.
void LoadTextBox(forms::TextBox& textBox, const std::u16string& fileName);

void SaveList(const std::u16string& fileName, forms::ListBox& list);
void SaveCombo(const std::u16string& fileName, forms::ComboBox& combo);
void LoadList(const std::u16string& fileName, forms::ListBox& list);
void LoadCombo(const std::u16string& fileName, forms::ComboBox& combo);

// One line "first*second" per entry of the first list; where the second
// list has no entry at that index, the part after "*" is empty.
void SaveListPair(const std::u16string& fileName, forms::ListBox& first, forms::ListBox& second);
// Each field split at its first "*"; a field without "*" goes whole to the
// first list and as an empty entry to the second, so the lists stay paired.
void LoadListPair(const std::u16string& fileName, forms::ListBox& first, forms::ListBox& second);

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
