// `tolvenar tree`: the client's window tree as a window inspector shows it,
// with the windows that the library's locators take marked, for people
// whose client differs from what the library expects; as JSON, or saved
// to a snapshot file that the practice client replays.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include "client/calls.h"
#include "client/client.h"
#include "client/signatures.h"
#include "client/window_model.h"
#include "frontend/command.h"
#include "frontend/handles.h"
#include "frontend/text.h"
#include "frontend/why.h"
#include "frontend/window_reading.h"
#include "platform/ansi.h"
#include "platform/file_rules.h"
#include "snapshot/snapshot_format.h"

namespace frontend {
namespace {

namespace window_model = tolvenar::window_model;

// What GetScreenName reads: the first "AOL Child" captioned "Welcome, ...".
win::Hwnd WelcomeWindow() {
  return window_model::FirstClientWindow([](win::Hwnd child) {
    return tolvenar::signatures::Matches(tolvenar::signatures::Welcome(), child);
  });
}

// Every locator of the library is a row that needs the client, takes
// nothing and gives a window; the Welcome window and the message dialog
// and the windows read by caption are found as the operations that read
// them find them.
window_reading::Marks LocatorMarks(const Table& table) {
  window_reading::Marks marks;
  auto mark = [&](win::Hwnd window, const std::string& name) {
    if (window != 0) marks[window].push_back(name);
  };
  for (const Operation& op : table.operations) {
    if (op.invoke == nullptr || op.needs != Needs::Client || op.result != Result::Window ||
        !op.params.empty()) {
      continue;
    }
    std::vector<Slot> none;
    mark(static_cast<win::Hwnd>(op.invoke(none).number), op.name);
  }
  mark(WelcomeWindow(), "Welcome window (GetScreenName)");
  mark(window_model::ClientWindowCaptioned(window_model::captions::kMailError),
       "mail error window (CountMailErrors)");
  mark(window_model::ClientWindowCaptioned(window_model::captions::kSavedMail),
       "saved-mail window (CountSavedMail)");
  mark(window_model::MessageDialog(), "message dialog");
  return marks;
}

// A caption or text on one line: quotes, backslashes and control
// characters escaped, so no text can look like another window's line.
std::string Quoted(const std::u16string& text) { return JsonString(text); }

// A class name as it is, unless it holds what could make it look like more
// than a class name (a line break, a quote, a locator's mark): then quoted
// and escaped as captions are.
std::string ClassText(const std::string& className) {
  const std::u16string wide = ansi::ToUtf16(className);
  for (const char16_t c : wide) {
    if (c < 0x20 || c == 0x7F || c == u'"' || c == u'\\' || c == u'<') return Quoted(wide);
  }
  return Utf8(wide);
}

// The longest result, "(-2147483648,-2147483648)", is 25 characters and its NUL, so it fits in 32.
// The casts match %ld whichever integer type int32_t is.
std::string Point(std::int32_t x, std::int32_t y) {
  char text[32];
  std::snprintf(text, sizeof text, "(%ld,%ld)", static_cast<long>(x), static_cast<long>(y));
  return text;
}

void Print(const snapshot::Window& w, std::size_t depth, bool paths, std::string& out) {
  const std::string indent(depth * 2, ' ');
  const std::string details = indent + "    ";
  out += indent + HandleText(w.handle) + " " + ClassText(w.className) + " " + Quoted(w.caption);
  for (std::size_t i = 0; i < w.foundBy.size(); ++i) {
    out += (i == 0 ? "  <- " : ", ") + w.foundBy[i];
  }
  out += "\n";
  out += details + (w.visible ? "shown" : "hidden") + ", " + (w.enabled ? "enabled" : "disabled") +
         ", rect " + Point(w.rect.left, w.rect.top) + "-" + Point(w.rect.right, w.rect.bottom) +
         " " + std::to_string(w.rect.right - w.rect.left) + "x" +
         std::to_string(w.rect.bottom - w.rect.top) + ", client " +
         Point(w.clientRect.left, w.clientRect.top) + "-" +
         Point(w.clientRect.right, w.clientRect.bottom) + ", id " + std::to_string(w.id) +
         ", style " + snapshot::Hex(w.style) + ", exstyle " + snapshot::Hex(w.exStyle) +
         (w.owner ? ", owner " + (*w.owner != 0 ? snapshot::Hex(*w.owner) : "none") : "") +
         ", process " + snapshot::Hex(w.process) + ", thread " + snapshot::Hex(w.thread) + "\n";
  if (paths) out += details + "path " + w.path + "\n";
  if (!w.answered) {
    out += details + "did not answer in time: its text, entries and check state are not read\n";
  }
  if (w.text) out += details + "text " + Quoted(*w.text) + "\n";
  if (w.entries) {
    out += details + std::to_string(w.entries->size()) +
           (w.entries->size() == 1 ? " entry" : " entries") + "\n";
    for (std::size_t i = 0; i < w.entries->size(); ++i) {
      out += details + "  " + std::to_string(i) + " " + Quoted((*w.entries)[i]) + "\n";
    }
  }
  if (w.check) out += details + "check " + std::to_string(*w.check) + "\n";
  if (w.menu) {
    out += details + "menu";
    for (std::size_t i = 0; i < w.menu->size(); ++i) {
      out += (i == 0 ? " " : ", ") + Quoted((*w.menu)[i]);
    }
    out += w.menu->empty() ? " (its entries cannot be read from here)\n" : "\n";
  }
  for (const auto& child : w.children) Print(child, depth + 1, paths, out);
}

// The snapshot's bytes in a fresh file beside FILE, then moved over it, so
// a failed write leaves an earlier snapshot as it was.
bool WriteFile(const std::u16string& path, const std::string& bytes, std::string& problem) {
  // A device would take the bytes, or never answer, and no file be made.
  if (file_rules::NamesDevice(path)) {
    problem = "is not made: " + file_rules::DeviceProblem(path);
    return false;
  }
  const std::filesystem::path target(path);
  std::filesystem::path temporary = target;
  temporary += ".partial";
  // Only a regular file is replaced: a device, a folder or a link would
  // be replaced by the new file (or, opened, written through).
  std::error_code error;
  const auto status = std::filesystem::symlink_status(target, error);
  if (!error && status.type() != std::filesystem::file_type::regular) {
    problem = "is not a regular file; give a file or a new name";
    return false;
  }
  const auto partial = std::filesystem::symlink_status(temporary, error);
  if (!error && partial.type() != std::filesystem::file_type::regular) {
    problem = "cannot be made: \"" + temporary.string() + "\" is in the way";
    return false;
  }
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) {
      problem = "cannot be made";
      return false;
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.flush();
    if (!file) {
      problem = "could not be written in full";
      file.close();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::filesystem::rename(temporary, target, error);
  if (error) {
    problem = "could not be put in place (" + error.message() + ")";
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

struct TreeRequest {
  bool json = false;
  bool redact = false;
  bool why = false;
  bool all = false;
  bool paths = false;
  std::optional<std::u16string> save;
  std::optional<win::Hwnd> window;
  std::optional<std::string> path;
  std::optional<win::Point> at;
};

// "X,Y" in screen pixels, or "cursor": where the mouse pointer is now.
std::optional<win::Point> ParsePoint(const std::string& text) {
  if (LowerAscii(text) == "cursor") {
    win::Point at{0, 0};
    if (win::GetCursorPos(&at) == 0) return std::nullopt;
    return at;
  }
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const auto x = ParseInteger(text.substr(0, comma), INT32_MIN, INT32_MAX);
  const auto y = ParseInteger(text.substr(comma + 1), INT32_MIN, INT32_MAX);
  if (!x || !y) return std::nullopt;
  return win::Point{static_cast<std::int32_t>(*x), static_cast<std::int32_t>(*y)};
}

int TreeUsage(Io& io, bool json, const std::string& message) {
  return ReportUsage(io, json, "tree: " + message, "tree");
}

// The snapshot file's document on one line, as --json gives every answer:
// its line ends stand only between values (a text's are escaped), so
// dropping them and the indent after them changes no value.
std::string OneLine(const std::string& document) {
  std::string line;
  line.reserve(document.size());
  for (std::size_t i = 0; i < document.size(); ++i) {
    if (document[i] != '\n') {
      line += document[i];
      continue;
    }
    while (i + 1 < document.size() && document[i + 1] == ' ') ++i;
  }
  return line + "\n";
}

}  // namespace

int Tree(const Table& table, const std::vector<std::u16string>& words, bool json, bool trace,
         Io& io) {
  TreeRequest request;
  request.json = json;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string word = Utf8(words[i]);
    if (word == "--json") {
      request.json = true;
    } else if (word == "--redact") {
      request.redact = true;
    } else if (word == "--why") {
      request.why = true;
    } else if (word == "--all") {
      request.all = true;
    } else if (word == "--paths") {
      request.paths = true;
    } else if (word == "--save" || word == "--at") {
      if (i + 1 >= words.size()) {
        return TreeUsage(io, json,
                         word == "--save" ? "--save needs a file name"
                                          : "--at needs a point X,Y in screen pixels, or cursor");
      }
      if (word == "--save") {
        request.save = words[++i];
      } else {
        request.at = ParsePoint(Utf8(words[++i]));
        if (!request.at) {
          return TreeUsage(io, json,
                           "--at takes a point X,Y in screen pixels, such as 300,200, "
                           "or cursor (where the mouse pointer is, when it can be "
                           "read), not \"" +
                               Utf8(words[i]) + "\"");
        }
      }
    } else if (!word.empty() && word[0] == '-') {
      return TreeUsage(io, json, "unknown option \"" + word + "\"");
    } else if (request.window || request.path) {
      return TreeUsage(io, json, "takes at most one window");
    } else if (window_reading::LooksLikePath(word)) {
      std::string problem;
      if (!window_reading::ValidPath(word, problem)) return TreeUsage(io, json, problem);
      request.path = word;
    } else {
      request.window = ParseWindowHandle(word);
      if (!request.window) {
        return TreeUsage(io, json,
                         "the window must be a handle (0x0001002A as tree prints it, or a "
                         "whole number from 0 to 4294967295) or a path as tree --paths "
                         "prints it, not \"" +
                             word + "\"");
      }
    }
  }
  const bool named = request.window || request.path;
  if (named && request.at) return TreeUsage(io, json, "takes a window or --at, not both");
  if (request.save && (named || request.at)) {
    return TreeUsage(io, json, "--save saves the whole client tree; give it no window and no --at");
  }
  const TraceCalls tracing(trace, io);
  if (request.window && win::IsWindow(*request.window) == 0) {
    return TreeUsage(io, json, "no window " + HandleText(*request.window) + " is open");
  }
  if (request.path && window_model::FrameToRead() == 0) {
    return ReportFailure(io, request.json, kNoClient, "tree: no client frame window is open");
  }
  if (request.path) {
    std::string problem;
    const win::Hwnd found = window_reading::FindByPath(*request.path, problem);
    if (found == 0) {
      return ReportFailure(io, request.json, kNotFound, "tree: " + problem);
    }
    request.window = found;
  }

  std::vector<win::Hwnd> roots;
  if (request.window) {
    roots = {*request.window};
  } else {
    roots = window_reading::ClientTopLevel(window_model::FrameToRead(), request.all);
    if (roots.empty()) {
      return ReportFailure(io, request.json, kNoClient, "tree: no client frame window is open");
    }
    if (request.at) {
      const win::Hwnd under = window_reading::WindowAt(*request.at);
      if (under == 0) {
        return ReportFailure(
            io, request.json, kUsage,
            "tree: no window of the client is under " + Point(request.at->x, request.at->y));
      }
      roots = {under};
    }
  }
  const window_reading::Marks marks =
      window_model::FrameToRead() != 0 ? LocatorMarks(table) : window_reading::Marks{};
  snapshot::Snapshot shot;
  window_reading::TreeReading reading(marks);
  for (win::Hwnd root : roots) shot.windows.push_back(reading.Read(root));
  if (reading.cut()) {
    const std::string warning = "tree: the tree holds more than " +
                                std::to_string(snapshot::kMaxWindows) +
                                " windows or is deeper than " +
                                std::to_string(snapshot::kMaxDepth) + "; the rest is left out";
    io.err(request.json ? "{\"warning\": " + JsonString(warning) + "}\n"
                        : "tolvenar: " + warning + "\n");
  }
  if (reading.unanswered() != 0) {
    const std::string warning = "tree: " + std::to_string(reading.unanswered()) +
                                (reading.unanswered() == 1 ? " window" : " windows") +
                                " did not answer; marked \"did not answer\", the rest is shown";
    io.err(request.json ? "{\"warning\": " + JsonString(warning) + "}\n"
                        : "tolvenar: " + warning + "\n");
  }
  if (request.redact) snapshot::Redact(shot);

  if (request.save) {
    std::string problem;
    const std::string bytes = snapshot::Write(shot);
    if (!snapshot::WithinLimits(bytes, problem)) {
      return ReportFailure(io, request.json, kUsage,
                           "tree: nothing saved: the snapshot would be more than a snapshot "
                           "may hold (" +
                               problem + ")");
    }
    if (!WriteFile(*request.save, bytes, problem)) {
      return ReportFailure(io, request.json, kUsage,
                           "tree: the snapshot file \"" + Utf8(*request.save) + "\" " + problem);
    }
    std::size_t count = 0;
    const std::function<void(const snapshot::Window&)> tally = [&](const snapshot::Window& w) {
      ++count;
      for (const auto& c : w.children) tally(c);
    };
    for (const auto& w : shot.windows) tally(w);
    if (request.json) {
      io.out("{\"saved\": " + std::to_string(count) + ", \"file\": " + JsonString(*request.save) +
             ", \"redacted\": " + (request.redact ? "true" : "false") + "}\n");
    } else {
      io.out("saved " + std::to_string(count) + " windows to \"" + Utf8(*request.save) + "\"" +
             (request.redact ? ", texts redacted" : "") + "\n");
    }
    return kDone;
  }
  // Paths are for finding windows now, not saved: each repeats its
  // ancestors' captions, which would make a deep tree's file many times
  // larger.
  if (request.redact) {
    // The placeholders' paths, which find the windows in a replay of the
    // redacted snapshot.
    window_reading::SetPaths(shot.windows, "");
  } else {
    for (auto& w : shot.windows) {
      w.path = window_reading::PathOf(w.handle);
      window_reading::SetChildPaths(w);
    }
  }
  const bool why = request.why && window_model::Frame() != 0;
  if (request.json) {
    std::string document = OneLine(snapshot::Write(shot));
    if (why) {
      document.pop_back();  // its line end
      document = "{\"tree\": " + document +
                 ", \"why\": " + OneLine(WhyReport(tolvenar::signatures::All(), true));
      document.insert(document.size() - 1, "}");
    }
    io.out(document);
    return kDone;
  }
  std::string out;
  for (const auto& w : shot.windows) Print(w, 0, request.paths, out);
  if (why) out += "\n" + WhyReport(tolvenar::signatures::All(), false);
  io.out(out);
  return kDone;
}

}  // namespace frontend
