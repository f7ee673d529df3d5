// Texts at the front end's edges: UTF-8 outside, UTF-16 inside; numbers
// and flags as the command line writes them; a Windows command line split
// into arguments; JSON strings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

std::string Utf8(const std::u16string& text);
// nullopt when the bytes are not well-formed UTF-8.
std::optional<std::u16string> FromUtf8(const std::string& bytes);
std::string LowerAscii(std::string text);
std::u16string LowerAscii(std::u16string text);

// Numbers as the command line writes them, one syntax for every number:
// an optional sign, then decimal digits, nothing before or after (no
// blanks, no hex, no exponent).
// A whole number within [low, high]; nullopt otherwise.
std::optional<std::int64_t> ParseInteger(const std::string& text, std::int64_t low,
                                         std::int64_t high);
// Seconds, the same syntax with an optional fraction ("2", "0.5", ".5"),
// as whole milliseconds rounded half up; a positive number too small for
// one millisecond gives 1. nullopt when negative (other than -0), or
// above `highMs`.
std::optional<std::int64_t> ParseSeconds(const std::string& text, std::int64_t highMs);

// A file's or a stream's text: UTF-8, with or without a byte order mark,
// or UTF-16 with one (as Windows PowerShell writes). nullopt when the
// bytes are not well formed.
std::optional<std::u16string> DecodeText(const std::string& bytes);

// LF and CR LF both end a line; the library's text operations split at
// CR, so a bare LF becomes CR LF.
std::u16string WithCrLfLineEnds(const std::u16string& text);
// The text without one LF or CR LF at its very end: the line end that
// ends a file's or a pipe's last line (`echo hi`) is not part of the text.
std::u16string WithoutFinalLineEnd(std::u16string text);

// A text of the user's quoted for a message, cut short when long so a
// huge argument does not flood the terminal.
std::string QuotedForMessage(const std::u16string& text);

// Splits a command line as Windows programs split theirs: white space
// separates arguments; double quotes group; 2n backslashes before a quote
// give n and the quote acts; 2n+1 give n and a literal quote; "" inside a
// quoted part is a literal quote. nullopt for an unclosed quote.
std::optional<std::vector<std::u16string>> SplitCommandLine(const std::u16string& line);

// A JSON string literal, quotes included. A surrogate that is not half of
// a pair, which no Unicode text holds, is written as U+FFFD.
std::string JsonString(const std::u16string& text);
// The same from UTF-8 (a malformed byte becomes U+FFFD).
std::string JsonString(const std::string& utf8);

// Edit distance without regard to ASCII case, for suggesting names.
std::size_t Distance(const std::string& a, const std::string& b);

}  // namespace frontend
