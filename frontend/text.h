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

// A decimal integer within [low, high]; nullopt otherwise.
std::optional<std::int64_t> ParseInteger(const std::string& text,
                                         std::int64_t low, std::int64_t high);

// Splits a command line as Windows programs split theirs: white space
// separates arguments; double quotes group; 2n backslashes before a quote
// give n and the quote acts; 2n+1 give n and a literal quote; "" inside a
// quoted part is a literal quote. nullopt for an unclosed quote.
std::optional<std::vector<std::u16string>> SplitCommandLine(
    const std::u16string& line);

// A JSON string literal, quotes included.
std::string JsonString(const std::u16string& text);

// Edit distance without regard to ASCII case, for suggesting names.
std::size_t Distance(const std::string& a, const std::string& b);

}  // namespace frontend
