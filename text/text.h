// Text styling: the substitution engine, the decoration styles for chat
// text art, and line and character transforms.
//
// Text is UTF-16; positions are 1-based and lengths count code units. A
// text passed by non-const reference is written back as each operation
// says; every other argument is read only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "text/lower_case.h"

namespace tolvenar {

// Replaces every occurrence of find, searched without regard to case, by
// with, from left to right. The search goes on behind each inserted with,
// so with is never searched again and matches never overlap. The caller's
// text is set to the result when at least one occurrence was replaced and
// left alone otherwise. An empty find replaces nothing.
std::u16string ReplaceText(std::u16string& text, const std::u16string& find,
                           const std::u16string& with);

// Decoration styles. Each runs its fixed list of substitutions in order
// over the whole text, sets the caller's text to the result and returns it.
std::u16string RemoveSpaces(std::u16string& text);
std::u16string BarsToBrokenBars(std::u16string& text);
std::u16string MacronStyleStars(std::u16string& text);
std::u16string MacronStyleQuotes(std::u16string& text);
std::u16string UnderscoreStyleHook(std::u16string& text);
std::u16string MacronStyleDegrees(std::u16string& text);
std::u16string MacronStyleWave(std::u16string& text);
std::u16string UnderscoreStyleCedillas(std::u16string& text);
std::u16string MacronStyleDegreeTicks(std::u16string& text);
std::u16string UnderscoreStyleLowQuotes(std::u16string& text);
std::u16string UnderscoreStyleCircumflex(std::u16string& text);
std::u16string UnderscoreStyleCedillaQuotes(std::u16string& text);
std::u16string MacronStyleOrdinals(std::u16string& text);
std::u16string MacronStyleQuoteMarks(std::u16string& text);
std::u16string MacronStyleVee(std::u16string& text);
std::u16string MacronStyleArms(std::u16string& text);
std::u16string SlashesToBrackets(std::u16string& text);
std::u16string SlashesToParentheses(std::u16string& text);
std::u16string SlashesToBraces(std::u16string& text);
std::u16string BracketsToSlashes(std::u16string& text);
std::u16string BarEdgesSemicolon(std::u16string& text);
std::u16string BarEdgesDashes(std::u16string& text);
std::u16string BarEdgesWaves(std::u16string& text);
std::u16string BarMacronTicks(std::u16string& text);
std::u16string ArtToPlain(std::u16string& text);
std::u16string SlashesToCommas(std::u16string& text);
std::u16string ArtToDots(std::u16string& text);
std::u16string PlainToArt(std::u16string& text);
std::u16string ShadeArt(std::u16string& text);

// Lines. A text divides into lines at its carriage returns; a line feed
// belongs to the line it stands in until GetLine strips it. The empty text
// has no lines. The transforms join their lines with CR LF. Positions and
// lengths count UTF-16 units (GetCharAt gives one unit); the transforms
// that move, double or drop characters (ReverseText, DoubleLetters,
// UnindentLines, MirrorText, ...) keep a surrogate pair together as the
// one character it is.

// 0 for the empty text, else the number of carriage returns plus 1.
std::int32_t CountLines(const std::u16string& text);
// Line n (from 1) without carriage returns and line feeds, or the empty
// text when there is no such line. A text of one line comes back whole.
std::u16string GetLine(const std::u16string& text, std::int32_t n);
// The character at position i, or the empty text outside 1..length.
std::u16string GetCharAt(const std::u16string& text, std::int32_t i);

std::u16string ReverseText(const std::u16string& text);
// Every character twice; line breaks get no special treatment.
std::u16string DoubleLetters(const std::u16string& text);
// Every line with its characters doubled, the lines joined by CR LF.
std::u16string DoubleLettersByLine(const std::u16string& text);
// What IndentLines and FlipText run before each line they take; empty for
// nothing. Their one-argument forms run the application's event step.
using LineStep = std::function<void()>;

// Every line behind one space. The result keeps (input length + lines - 1)
// characters, which is exactly the indented text when every line break of
// the input is CR LF. The caller's text holds the input with CR LF added
// while the lines are built, and the result afterwards. Processes events
// before each line.
std::u16string IndentLines(std::u16string& text);
std::u16string IndentLines(std::u16string& text, const LineStep& beforeEachLine);
// Every line without its first character; the caller's text is set to it.
std::u16string UnindentLines(std::u16string& text);
// Every line reversed, with / \, [ ], { }, ( ), « », ‹ › and < > exchanged.
std::u16string MirrorText(const std::u16string& text);
// The lines in reverse order, then flipped characters: / \, ¯ _, , ',
// ´ . and ˆ ¸ and „ " exchanged, and ,, ` ‘ ’ replaced. The caller's text
// holds the input while the lines are taken (events are processed before
// each), and the result afterwards.
std::u16string FlipText(std::u16string& text);
std::u16string FlipText(std::u16string& text, const LineStep& beforeEachLine);

// Exchanges every occurrence of first for second and of second for first,
// left to right, with exact comparison. When first is the shorter, the
// caller's first and second are exchanged before anything else. The
// caller's text is set whenever an exchange is made. Where both occur at
// the same place, first is exchanged. For texts of equal length the search
// goes on at the character after each exchange; for unequal lengths it
// goes on behind the inserted text, so nothing inserted is exchanged back.
// An empty first or second exchanges nothing.
std::u16string SwapText(std::u16string& text, std::u16string& first, std::u16string& second);

}  // namespace tolvenar
