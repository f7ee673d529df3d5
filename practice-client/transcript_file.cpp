// The transcript file's lines: milliseconds, kind, room and text separated
// by tabs, with backslash, tab, CR and LF inside a field escaped.
#include <string>
#include <vector>

#include "practice-client/practice_client.h"

namespace practice {
namespace {

// Each byte is looked at once, so a backslash written for a tab is not escaped again. The result
// holds no raw tab or line break, which lets ParseEntry split on tabs before it unescapes.
std::string Escape(const std::string& field) {
  std::string out;
  for (char c : field) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // A backslash that ends the field has nothing to pair with and is kept as it stands.
    if (field[i] != '\\' || i + 1 == field.size()) {
      out += field[i];
      continue;
    }
    const char next = field[++i];
    // Any other character after a backslash stands for itself, which turns a doubled backslash
    // back into one.
    out += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
  }
  return out;
}

}  // namespace

std::string FormatEntry(const TranscriptEntry& entry) {
  return std::to_string(entry.ms) + '\t' + Escape(entry.kind) + '\t' + Escape(entry.room) + '\t' +
         Escape(entry.text);
}

bool ParseEntry(const std::string& line, TranscriptEntry& entry) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  if (fields.size() != 4 || fields[0].empty() ||
      fields[0].find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  entry = TranscriptEntry{std::stoull(fields[0]), Unescape(fields[1]), Unescape(fields[2]),
                          Unescape(fields[3])};
  return true;
}

}  // namespace practice
