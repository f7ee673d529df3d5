// A saved window tree: what `tolvenar tree --save` writes and the practice
// client replays. The file is JSON, versioned, documented in the user
// guide ("When Tolvenar does not find a window").
//
// A snapshot comes from outside (a member's machine), so reading one is
// bounded in size, depth and count, and every problem names its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace snapshot {

constexpr char kFormatName[] = "tolvenar-window-snapshot";
constexpr std::int64_t kVersion = 1;

// What a snapshot holds at most, for the writer and the reader alike: a
// save that would pass a limit fails, so whatever is saved replays.
// Windows gives a process at most 10 000 window handles by default; class
// names are at most 256 characters.
constexpr std::size_t kMaxFileBytes = 64u * 1024 * 1024;
constexpr std::size_t kMaxWindows = 10'000;  // in the whole snapshot
constexpr std::size_t kMaxDepth = 32;
constexpr std::size_t kMaxClassName = 255;
constexpr std::size_t kMaxEntries = 32'767;  // a list box's usual ceiling
// JSON values in the whole file (each window takes about 30, each entry
// one), counted as the file is read, so that a file of millions of
// numbers is refused before it takes the memory they would.
constexpr std::size_t kMaxValues = kMaxWindows * 40 + 200'000;

// The standard control a class behaves as, for reading its contents and
// for replaying it as a superclass of that control.
enum class Kind { None, Edit, Static, ListBox, ComboBox, Button };
Kind KindOfClass(const std::string& className);
const char* KindName(Kind kind);  // "", "edit", "static", "listbox", ...
// The standard class a kind is made from ("Edit", "ListBox", ...).
const char* BaseClass(Kind kind);

struct Window {
  win::Hwnd handle = 0;
  std::string className;  // as the window system gives it (ANSI)
  Kind kind = Kind::None;
  std::u16string caption;
  bool visible = false;
  bool enabled = true;
  win::Rect rect;        // on the screen
  win::Rect clientRect;  // the client area, on the screen
  std::uint32_t id = 0;  // the control ID (GWLP_ID)
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::uint32_t process = 0;
  std::uint32_t thread = 0;
  // A top-level window's owner (0 for none); absent for a child window and
  // in snapshots saved before owners were read.
  std::optional<std::uint32_t> owner;
  // What finds the window again from the client's top-level windows
  // (frontend/window_reading.h); shown by tree, empty in a saved snapshot.
  std::string path;
  std::optional<std::u16string> text;                  // edits, statics
  std::optional<std::vector<std::u16string>> entries;  // lists, combos
  std::optional<std::int32_t> check;                   // buttons, check boxes
  // The menu bar's entries, when the window has one (empty when another
  // process's menu cannot be read, as under Wine).
  std::optional<std::vector<std::u16string>> menu;
  // False when the window's thread did not answer the messages its
  // contents are read with; text, entries and check are then absent.
  bool answered = true;
  std::vector<std::string> foundBy;  // the locators that took this window
  std::vector<Window> children;      // in child order
};

struct Snapshot {
  bool redacted = false;
  std::vector<Window> windows;  // top level: the frame first
};

// The JSON text of a snapshot: one object per window on one line, its
// children nested below it.
std::string Write(const Snapshot& snapshot);

// Whether a snapshot can be saved: its text within the limits above,
// which the reader holds it to. False with `problem` saying which.
bool WithinLimits(const std::string& bytes, std::string& problem);

// Reads a snapshot; false with `problem` naming the place ("windows[0]
// .children[2].class: ...", or the line and column of broken JSON).
bool Read(const std::string& bytes, Snapshot& out, std::string& problem);

// Replaces every text but class names by a placeholder of the same
// length; tabs and line breaks stay, so fields and lines keep their shape.
void Redact(Snapshot& snapshot);

// "0x0001002A": handles, styles and IDs of processes and threads as the
// platform's tools show them.
std::string Hex(std::uint32_t value);

}  // namespace snapshot
