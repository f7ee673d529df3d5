// Rows of text styling: the substitution engine, the decoration styles
// and the line and character transforms.
#include "frontend/rows.h"
#include "text/text.h"

// The rows here are laid out by hand, one operation a row.
// clang-format off

TOLVENAR_AREA(text, 80, "Text styling")

TOLVENAR_OPERATION(text, ReplaceText, Text, Nothing,
                   "Replaces every occurrence of find, case ignored, by with.",
                   (TextRef, text, "the text; set to the result when anything was replaced"),
                   (Text, find, "what to find"), (Text, with, "what to put in its place"))
TOLVENAR_OPERATION(text, RemoveSpaces, Text, Nothing, "Takes the spaces out of the text.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, BarsToBrokenBars, Text, Nothing, "Turns bars into broken bars.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, MacronStyleStars, Text, Nothing, "Chat text art: the macron style with stars.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, MacronStyleQuotes, Text, Nothing, "Chat text art: the macron style with quotes.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, UnderscoreStyleHook, Text, Nothing, "Chat text art: the underscore style with hooks.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, MacronStyleDegrees, Text, Nothing, "Chat text art: the macron style with degree signs.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, MacronStyleWave, Text, Nothing, "Chat text art: the macron style with waves.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, UnderscoreStyleCedillas, Text, Nothing, "Chat text art: the underscore style with cedillas.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, MacronStyleDegreeTicks, Text, Nothing, "Chat text art: the macron style with degree signs and ticks.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, UnderscoreStyleLowQuotes, Text, Nothing, "Chat text art: the underscore style with low quotes.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, UnderscoreStyleCircumflex, Text, Nothing, "Chat text art: the underscore style with circumflexes.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, UnderscoreStyleCedillaQuotes, Text, Nothing, "Chat text art: the underscore style with cedillas and quotes.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, MacronStyleOrdinals, Text, Nothing, "Chat text art: the macron style with ordinal signs.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, MacronStyleQuoteMarks, Text, Nothing, "Chat text art: the macron style with quote marks.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, MacronStyleVee, Text, Nothing, "Chat text art: the macron style with vees.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, MacronStyleArms, Text, Nothing, "Chat text art: the macron style with arms.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, SlashesToBrackets, Text, Nothing, "Turns slashes into brackets.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, SlashesToParentheses, Text, Nothing, "Turns slashes into parentheses.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, SlashesToBraces, Text, Nothing, "Turns slashes into braces.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, BracketsToSlashes, Text, Nothing, "Turns brackets into slashes.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, BarEdgesSemicolon, Text, Nothing, "Chat text art: bar edges with semicolons.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, BarEdgesDashes, Text, Nothing, "Chat text art: bar edges with dashes.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, BarEdgesWaves, Text, Nothing, "Chat text art: bar edges with waves.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, BarMacronTicks, Text, Nothing, "Chat text art: bars, macrons and ticks.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, ArtToPlain, Text, Nothing, "Turns chat text art back into plain letters.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, SlashesToCommas, Text, Nothing, "Turns slashes into commas.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, ArtToDots, Text, Nothing, "Turns chat text art into dots.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, PlainToArt, Text, Nothing, "Turns plain letters into chat text art.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, ShadeArt, Text, Nothing, "Chat text art: shaded letters.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, CountLines, Int32, Nothing,
                   "The number of lines: 0 for the empty text, else carriage returns plus 1.",
                   (Text, text, "the text"))
TOLVENAR_OPERATION(text, GetLine, Text, Nothing,
                   "Line n (from 1) without its line break; empty when there is none.",
                   (Text, text, "the text"), (Int32, n, "the line number"))
TOLVENAR_OPERATION(text, GetCharAt, Text, Nothing,
                   "The character at position i (from 1); empty outside the text.",
                   (Text, text, "the text"), (Int32, i, "the position"))
TOLVENAR_OPERATION(text, ReverseText, Text, Nothing,
                   "The characters in reverse order.", (Text, text, "the text"))
TOLVENAR_OPERATION(text, DoubleLetters, Text, Nothing,
                   "Every character written twice.", (Text, text, "the text"))
TOLVENAR_OPERATION(text, DoubleLettersByLine, Text, Nothing,
                   "Every line with its characters doubled, joined by CR LF.",
                   (Text, text, "the text"))
TOLVENAR_OPERATION(text, IndentLines, Text, Nothing,
                   "Every line behind one space.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, UnindentLines, Text, Nothing,
                   "Every line without its first character.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, MirrorText, Text, Nothing,
                   "Every line reversed, with the mirror pairs exchanged.",
                   (Text, text, "the text"))
TOLVENAR_OPERATION(text, FlipText, Text, Nothing,
                   "The lines in reverse order with flipped characters.",
                   (TextRef, text, "the text; set to the result"))
TOLVENAR_OPERATION(text, SwapText, Text, Nothing,
                   "Exchanges every first for second and every second for first.",
                   (TextRef, text, "the text; set whenever an exchange is made"),
                   (TextRef, first, "one text; exchanged with second when shorter"),
                   (TextRef, second, "the other text"))
