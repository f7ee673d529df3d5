#include "snapshot/snapshot_format.h"

#include <cstdio>
#include <functional>

#include "platform/ansi.h"
#include "platform/text_read_limit.h"
#include "platform/utf8.h"
#include "snapshot/json.h"

namespace snapshot {
namespace {

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string Utf8(const std::u16string& text) { return utf8::FromUtf16(text); }

std::string QuoteText(const std::u16string& text) { return json::Quote(Utf8(text)); }

std::string RectJson(const win::Rect& r) {
  return "{\"left\": " + std::to_string(r.left) + ", \"top\": " + std::to_string(r.top) +
         ", \"right\": " + std::to_string(r.right) + ", \"bottom\": " + std::to_string(r.bottom) +
         "}";
}

std::string TextList(const std::vector<std::u16string>& texts) {
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    out += (i == 0 ? "" : ", ") + QuoteText(texts[i]);
  }
  return out + "]";
}

void WriteWindow(const Window& w, std::size_t depth, std::string& out) {
  const std::string indent(2 * depth, ' ');
  out += indent + "{\"handle\": \"" + Hex(w.handle) +
         "\", \"class\": " + QuoteText(ansi::ToUtf16(w.className));
  if (w.kind != Kind::None) out += std::string(", \"kind\": \"") + KindName(w.kind) + "\"";
  out += ", \"caption\": " + QuoteText(w.caption);
  out += std::string(", \"visible\": ") + (w.visible ? "true" : "false");
  out += std::string(", \"enabled\": ") + (w.enabled ? "true" : "false");
  out += ", \"rect\": " + RectJson(w.rect) + ", \"clientRect\": " + RectJson(w.clientRect);
  out += ", \"id\": " + std::to_string(w.id) + ", \"style\": \"" + Hex(w.style) +
         "\", \"exStyle\": \"" + Hex(w.exStyle) + "\", \"process\": \"" + Hex(w.process) +
         "\", \"thread\": \"" + Hex(w.thread) + "\"";
  if (w.owner) out += ", \"owner\": \"" + Hex(*w.owner) + "\"";
  if (!w.path.empty()) out += ", \"path\": " + json::Quote(w.path);
  if (w.text) out += ", \"text\": " + QuoteText(*w.text);
  if (w.entries) out += ", \"entries\": " + TextList(*w.entries);
  if (w.check) out += ", \"check\": " + std::to_string(*w.check);
  if (!w.answered) out += ", \"answered\": false";
  if (w.menu) out += ", \"menu\": " + TextList(*w.menu);
  if (!w.foundBy.empty()) {
    out += ", \"foundBy\": [";
    for (std::size_t i = 0; i < w.foundBy.size(); ++i) {
      out += (i == 0 ? "" : ", ") + json::Quote(w.foundBy[i]);
    }
    out += "]";
  }
  if (w.children.empty()) {
    out += ", \"children\": []}";
    return;
  }
  out += ", \"children\": [\n";
  for (std::size_t i = 0; i < w.children.size(); ++i) {
    WriteWindow(w.children[i], depth + 1, out);
    out += i + 1 < w.children.size() ? ",\n" : "\n";
  }
  out += indent + "]}";
}

// Turns parsed JSON into windows, checking every member; the first
// problem ends the reading with its place.
class Reader {
 public:
  bool Document(const json::Value& root, Snapshot& out) {
    if (root.type != json::Value::Type::Object) return Fail("", "the document must be an object");
    if (!Known(root, "", {"format", "version", "redacted", "windows"})) return false;
    const json::Value* format = root.Member("format");
    if (format == nullptr || format->type != json::Value::Type::String ||
        format->text != kFormatName) {
      return Fail("format", std::string("must be \"") + kFormatName +
                                "\": this is not a Tolvenar window snapshot");
    }
    const json::Value* version = root.Member("version");
    if (version == nullptr || version->type != json::Value::Type::Number) {
      return Fail("version", "must be a number");
    }
    if (version->number != kVersion) {
      return Fail("version", "is " + std::to_string(version->number) +
                                 "; this Tolvenar reads version " + std::to_string(kVersion));
    }
    if (!Flag(root, "", "redacted", out.redacted, false)) return false;
    const json::Value* windows = root.Member("windows");
    if (windows == nullptr || windows->type != json::Value::Type::Array) {
      return Fail("windows", "must be an array of windows");
    }
    if (windows->items.empty()) return Fail("windows", "holds no window");
    for (std::size_t i = 0; i < windows->items.size(); ++i) {
      Window window;
      if (!ReadWindow(windows->items[i], "windows[" + std::to_string(i) + "]", 1, window)) {
        return false;
      }
      out.windows.push_back(std::move(window));
    }
    return true;
  }

  const std::string& problem() const { return problem_; }

 private:
  bool Fail(const std::string& where, const std::string& what) {
    problem_ = where.empty() ? what : where + ": " + what;
    return false;
  }

  static std::string At(const std::string& where, const std::string& name) {
    return where.empty() ? name : where + "." + name;
  }

  bool Known(const json::Value& object, const std::string& where,
             const std::vector<std::string>& names) {
    for (const auto& [key, value] : object.members) {
      bool known = false;
      for (const auto& name : names) known = known || key == name;
      if (!known) return Fail(At(where, key), "is not a member this version knows");
    }
    return true;
  }

  bool Flag(const json::Value& object, const std::string& where, const char* name, bool& out,
            bool fallback) {
    const json::Value* value = object.Member(name);
    if (value == nullptr) {
      out = fallback;
      return true;
    }
    if (value->type != json::Value::Type::Bool)
      return Fail(At(where, name), "must be true or false");
    out = value->boolean;
    return true;
  }

  bool Integer(const json::Value* value, const std::string& where, std::int64_t low,
               std::int64_t high, std::int64_t& out) {
    if (value->type != json::Value::Type::Number) return Fail(where, "must be a number");
    if (value->number < low || value->number > high) {
      return Fail(where, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    }
    out = value->number;
    return true;
  }

  // "0x0001002A" or a plain number, 32 bits.
  bool Unsigned32(const json::Value& object, const std::string& where, const char* name,
                  std::uint32_t& out) {
    const json::Value* value = object.Member(name);
    if (value == nullptr) return true;
    const std::string place = At(where, name);
    if (value->type == json::Value::Type::Number) {
      std::int64_t n = 0;
      if (!Integer(value, place, 0, 0xFFFFFFFFll, n)) return false;
      out = static_cast<std::uint32_t>(n);
      return true;
    }
    const std::string& t = value->text;
    if (value->type != json::Value::Type::String || t.size() < 3 || t.size() > 10 || t[0] != '0' ||
        (t[1] != 'x' && t[1] != 'X') ||
        t.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos) {
      return Fail(place, "must be a hexadecimal number such as \"0x0001002A\"");
    }
    out = static_cast<std::uint32_t>(std::stoul(t.substr(2), nullptr, 16));
    return true;
  }

  bool Text(const json::Value* value, const std::string& where, std::u16string& out) {
    if (value->type != json::Value::Type::String) return Fail(where, "must be a string");
    auto wide = utf8::ToUtf16(value->text, utf8::Malformed::Refuse);
    if (!wide) return Fail(where, "is not UTF-8 text");
    if (wide->size() > static_cast<std::size_t>(win::kTextReadLimit)) {
      return Fail(where, "is longer than the " + std::to_string(win::kTextReadLimit) +
                             " characters one read takes");
    }
    out = std::move(*wide);
    return true;
  }

  bool TextArray(const json::Value* value, const std::string& where,
                 std::vector<std::u16string>& out) {
    if (value->type != json::Value::Type::Array) return Fail(where, "must be an array of strings");
    if (value->items.size() > kMaxEntries) {
      return Fail(where, "holds more than " + std::to_string(kMaxEntries) + " entries");
    }
    for (std::size_t i = 0; i < value->items.size(); ++i) {
      std::u16string text;
      if (!Text(&value->items[i], where + "[" + std::to_string(i) + "]", text)) return false;
      out.push_back(std::move(text));
    }
    return true;
  }

  bool ReadRect(const json::Value& object, const std::string& where, const char* name,
                win::Rect& out, bool required) {
    const json::Value* value = object.Member(name);
    const std::string place = At(where, name);
    if (value == nullptr) {
      return required ? Fail(place, "is missing (an object of left, top, right, bottom)") : true;
    }
    if (value->type != json::Value::Type::Object) {
      return Fail(place, "must be an object of left, top, right, bottom");
    }
    if (!Known(*value, place, {"left", "top", "right", "bottom"})) return false;
    std::int32_t* fields[] = {&out.left, &out.top, &out.right, &out.bottom};
    const char* names[] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; ++i) {
      const json::Value* field = value->Member(names[i]);
      if (field == nullptr) return Fail(At(place, names[i]), "is missing");
      std::int64_t n = 0;
      // Far inside 32 bits, so that a width or a sum cannot overflow.
      if (!Integer(field, At(place, names[i]), -(1 << 28), 1 << 28, n)) return false;
      *fields[i] = static_cast<std::int32_t>(n);
    }
    return true;
  }

  bool ReadWindow(const json::Value& value, const std::string& where, std::size_t depth,
                  Window& out) {
    if (value.type != json::Value::Type::Object) return Fail(where, "must be an object (a window)");
    if (++count_ > kMaxWindows) {
      return Fail(where, "the snapshot holds more than " + std::to_string(kMaxWindows) +
                             " windows, more than a process can have");
    }
    if (depth > kMaxDepth) {
      return Fail(where, "the tree is deeper than " + std::to_string(kMaxDepth) + " windows");
    }
    if (!Known(value, where, {"handle",   "class",      "kind",    "caption", "visible", "enabled",
                              "rect",     "clientRect", "id",      "style",   "exStyle", "process",
                              "thread",   "owner",      "path",    "text",    "entries", "check",
                              "answered", "menu",       "foundBy", "children"})) {
      return false;
    }
    const json::Value* className = value.Member("class");
    if (className == nullptr) return Fail(At(where, "class"), "is missing");
    std::u16string wideClass;
    if (!Text(className, At(where, "class"), wideClass)) return false;
    out.className = ansi::FromUtf16(wideClass);
    if (out.className.empty()) return Fail(At(where, "class"), "is empty");
    // A character the code page lacks would become "?", and two classes one.
    if (ansi::ToUtf16(out.className) != wideClass) {
      return Fail(At(where, "class"), "holds a character the system's code page does not have");
    }
    if (out.className.size() > kMaxClassName) {
      return Fail(At(where, "class"), "is " + std::to_string(out.className.size()) +
                                          " characters long; a class name has at most " +
                                          std::to_string(kMaxClassName));
    }
    if (out.className.find('\0') != std::string::npos) {
      return Fail(At(where, "class"), "holds a NUL character");
    }
    out.kind = KindOfClass(out.className);
    if (const json::Value* kind = value.Member("kind")) {
      const std::string place = At(where, "kind");
      if (kind->type != json::Value::Type::String) return Fail(place, "must be a string");
      bool found = false;
      for (Kind k :
           {Kind::None, Kind::Edit, Kind::Static, Kind::ListBox, Kind::ComboBox, Kind::Button}) {
        if (kind->text == KindName(k)) {
          out.kind = k;
          found = true;
        }
      }
      if (!found) {
        return Fail(place,
                    "must be one of \"edit\", \"static\", \"listbox\", \"combobox\", "
                    "\"button\" or \"\"");
      }
    }
    if (const json::Value* caption = value.Member("caption")) {
      if (!Text(caption, At(where, "caption"), out.caption)) return false;
    }
    if (!Flag(value, where, "visible", out.visible, true)) return false;
    if (!Flag(value, where, "enabled", out.enabled, true)) return false;
    if (!Flag(value, where, "answered", out.answered, true)) return false;
    if (!ReadRect(value, where, "rect", out.rect, true)) return false;
    out.clientRect = out.rect;
    if (!ReadRect(value, where, "clientRect", out.clientRect, false)) return false;
    if (!Unsigned32(value, where, "handle", out.handle) ||
        !Unsigned32(value, where, "id", out.id) || !Unsigned32(value, where, "style", out.style) ||
        !Unsigned32(value, where, "exStyle", out.exStyle) ||
        !Unsigned32(value, where, "process", out.process) ||
        !Unsigned32(value, where, "thread", out.thread)) {
      return false;
    }
    if (value.Member("owner") != nullptr) {
      out.owner.emplace();
      if (!Unsigned32(value, where, "owner", *out.owner)) return false;
    }
    if (const json::Value* path = value.Member("path")) {
      std::u16string text;
      if (!Text(path, At(where, "path"), text)) return false;
      out.path = Utf8(text);
    }
    if (const json::Value* text = value.Member("text")) {
      out.text.emplace();
      if (!Text(text, At(where, "text"), *out.text)) return false;
    }
    if (const json::Value* entries = value.Member("entries")) {
      out.entries.emplace();
      if (!TextArray(entries, At(where, "entries"), *out.entries)) return false;
    }
    if (const json::Value* check = value.Member("check")) {
      std::int64_t n = 0;
      if (!Integer(check, At(where, "check"), INT32_MIN, INT32_MAX, n)) return false;
      out.check = static_cast<std::int32_t>(n);
    }
    if (const json::Value* menu = value.Member("menu")) {
      out.menu.emplace();
      if (!TextArray(menu, At(where, "menu"), *out.menu)) return false;
    }
    if (const json::Value* foundBy = value.Member("foundBy")) {
      std::vector<std::u16string> names;
      if (!TextArray(foundBy, At(where, "foundBy"), names)) return false;
      for (const auto& name : names) out.foundBy.push_back(Utf8(name));
    }
    if (const json::Value* children = value.Member("children")) {
      const std::string place = At(where, "children");
      if (children->type != json::Value::Type::Array)
        return Fail(place, "must be an array of windows");
      for (std::size_t i = 0; i < children->items.size(); ++i) {
        Window child;
        if (!ReadWindow(children->items[i], place + "[" + std::to_string(i) + "]", depth + 1,
                        child)) {
          return false;
        }
        out.children.push_back(std::move(child));
      }
    }
    return true;
  }

  std::string problem_;
  std::size_t count_ = 0;
};

void RedactText(std::u16string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;  // one placeholder for one character
    }
    out += c == u'\t' || c == u'\r' || c == u'\n' ? c : u'x';
  }
  text = std::move(out);
}

void RedactWindow(Window& w) {
  RedactText(w.caption);
  if (w.text) RedactText(*w.text);
  for (auto* list : {w.entries ? &*w.entries : nullptr, w.menu ? &*w.menu : nullptr}) {
    if (list == nullptr) continue;
    for (auto& entry : *list) RedactText(entry);
  }
  for (auto& child : w.children) RedactWindow(child);
}

}  // namespace

Kind KindOfClass(const std::string& className) {
  const std::string lower = LowerAscii(className);
  if (lower == "edit" || lower == "_aol_edit" || lower == "_aol_view" || lower == "richcntl") {
    return Kind::Edit;
  }
  if (lower == "static" || lower == "_aol_static") return Kind::Static;
  if (lower == "listbox" || lower == "_aol_listbox" || lower == "_aol_tree") return Kind::ListBox;
  if (lower == "combobox") return Kind::ComboBox;
  if (lower == "button" || lower == "_aol_checkbox") return Kind::Button;
  return Kind::None;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::None: return "";
    case Kind::Edit: return "edit";
    case Kind::Static: return "static";
    case Kind::ListBox: return "listbox";
    case Kind::ComboBox: return "combobox";
    case Kind::Button: return "button";
  }
  return "";
}

const char* BaseClass(Kind kind) {
  switch (kind) {
    case Kind::None: return nullptr;
    case Kind::Edit: return "Edit";
    case Kind::Static: return "Static";
    case Kind::ListBox: return "ListBox";
    case Kind::ComboBox: return "ComboBox";
    case Kind::Button: return "Button";
  }
  return nullptr;
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
  return text;
}

std::string Write(const Snapshot& snapshot) {
  std::string out = std::string("{\"format\": \"") + kFormatName +
                    "\", \"version\": " + std::to_string(kVersion) +
                    ", \"redacted\": " + (snapshot.redacted ? "true" : "false") +
                    ", \"windows\": [\n";
  for (std::size_t i = 0; i < snapshot.windows.size(); ++i) {
    WriteWindow(snapshot.windows[i], 1, out);
    out += i + 1 < snapshot.windows.size() ? ",\n" : "\n";
  }
  return out + "]}\n";
}

bool Read(const std::string& bytes, Snapshot& out, std::string& problem) {
  out = Snapshot{};
  if (bytes.size() > kMaxFileBytes) {
    problem = "the file is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
              " MiB, more than any window tree needs";
    return false;
  }
  // What a Windows shell's ">" writes: UTF-16, with its byte order mark.
  if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0 ||
      (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0'))) {
    problem =
        "the file is UTF-16 text; a snapshot must be UTF-8 (save it again as UTF-8, or "
        "write it with tree --save)";
    return false;
  }
  const std::string text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
  json::Value root;
  // Room for the deepest tree a snapshot may hold (two levels a window),
  // so that a tree too deep is told as such.
  if (!json::Parse(text, root, problem, {2 * kMaxDepth + 16, kMaxValues})) return false;
  Reader reader;
  if (!reader.Document(root, out)) {
    problem = reader.problem();
    out = Snapshot{};
    return false;
  }
  return true;
}

bool WithinLimits(const std::string& bytes, std::string& problem) {
  Snapshot read;
  return Read(bytes, read, problem);
}

void Redact(Snapshot& snapshot) {
  snapshot.redacted = true;
  for (auto& w : snapshot.windows) RedactWindow(w);
}

}  // namespace snapshot
