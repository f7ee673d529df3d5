// Rows of settings files, list and text files, file attributes and sounds.
#include "files/files.h"
#include "frontend/rows.h"

// The rows here are laid out by hand, one operation a row.
// clang-format off

TOLVENAR_AREA(files, 90, "Files, settings and media")

TOLVENAR_OPERATION(files, WriteSetting, None, Nothing,
                   "Writes key=value into a section of a settings file.",
                   (Text, section, "the section"), (Text, key, "the key"),
                   (Text, value, "the value"),
                   (Text, fileName, "the file; without a folder, in the Windows folder"))
TOLVENAR_OPERATION(files, ReadSetting, Text, Nothing,
                   "The value of a key in a section of a settings file, or empty.",
                   (Text, section, "the section"),
                   (TextRef, key, "the key; comes back in lower case"),
                   (Text, fileName, "the file; without a folder, in the Windows folder"))
TOLVENAR_OPERATION(files, SaveTextBox, None, Nothing,
                   "Saves a text box's text to a file.",
                   (TextBoxIn, textBox, "the text"), (Text, fileName, "the file"))
TOLVENAR_OPERATION(files, LoadTextBox, None, Nothing,
                   "Loads a whole file into a text box.",
                   (FillTextBox, textBox, "the file's text"), (Text, fileName, "the file"))
TOLVENAR_OPERATION(files, SaveList, None, Nothing,
                   "Saves a list's entries to a file, one a line.",
                   (Text, fileName, "the file"), (ListIn, list, "the entries, one a line"))
TOLVENAR_OPERATION(files, SaveCombo, None, Nothing,
                   "Saves a combo box's entries to a file, one a line.",
                   (Text, fileName, "the file"), (ComboIn, combo, "the entries, one a line"))
TOLVENAR_OPERATION(files, LoadList, None, Nothing,
                   "Appends a file's fields to a list: lines, and a comma splits one (\"a, b\" gives a and b).",
                   (Text, fileName, "the file"), (FillList, list, "the entries"))
TOLVENAR_OPERATION(files, LoadCombo, None, Nothing,
                   "Appends a file's fields to a combo box: lines, and a comma splits one (\"a, b\" gives a and b).",
                   (Text, fileName, "the file"), (FillCombo, combo, "the entries"))
TOLVENAR_OPERATION(files, SaveListPair, None, Nothing,
                   "Saves two lists side by side, one \"first*second\" line an entry.",
                   (Text, fileName, "the file"),
                   (ListIn, first, "the first list's entries, one a line"),
                   (ListIn, second, "the second list's entries, one a line"))
TOLVENAR_OPERATION(files, LoadListPair, None, Nothing,
                   "Splits each field of a file (lines; a comma splits one) at its first \"*\" into two lists.",
                   (Text, fileName, "the file"), (FillList, first, "the parts before"),
                   (FillList, second, "the parts after"))
TOLVENAR_OPERATION(files, JoinListInParentheses, Text, Nothing,
                   "\"(a), (b), (c)\" for entries a, b and c.",
                   (ListIn, list, "the entries, one a line"))
TOLVENAR_OPERATION(files, FileExists, Flag, Nothing,
                   "Whether a directory search finds the file.", (Text, path, "the path"))
TOLVENAR_OPERATION(files, ReadFileAttributes, Int16, Nothing,
                   "The file's read-only 1, hidden 2, system 4, folder 16 and archive 32 bits.",
                   (Text, path, "the path"))
TOLVENAR_OPERATION(files, HideFile, None, Nothing,
                   "Makes the file hidden (and nothing else).", (Text, path, "the path"))
TOLVENAR_OPERATION(files, MakeFileReadOnly, None, Nothing,
                   "Makes the file read-only (and nothing else).", (Text, path, "the path"))
TOLVENAR_OPERATION(files, MakeFileNormal, None, Nothing,
                   "Clears the file's attributes.", (Text, path, "the path"))
TOLVENAR_OPERATION(files, PlaySoundFile, None, Nothing,
                   "Starts playing a sound file and returns at once.",
                   (TextRef, path, "the path; comes back in its ANSI form"))
TOLVENAR_OPERATION(files, PlayMedia, None, Nothing,
                   "Plays a file through the multimedia command language.",
                   (Text, path, "the path"))
TOLVENAR_OPERATION(files, StopMedia, None, Nothing,
                   "Stops a file played with PlayMedia.", (Text, path, "the path"))
