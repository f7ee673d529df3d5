// `tolvenar why [LOCATOR | OPERATION]`: how a locator walks the client's
// windows, and for each candidate the first test of the locator's
// signature that it failed, up to the one it took; for an operation that
// takes the window its click opens, the same for every window open now,
// none of which it would take. The tests are the locators' own
// (client/signatures.h), so what this says is what the locator does.
#include <string>
#include <vector>

#include "client/client.h"
#include "client/signatures.h"
#include "client/window_model.h"
#include "frontend/command.h"
#include "frontend/handles.h"
#include "frontend/text.h"
#include "frontend/why.h"
#include "frontend/window_reading.h"
#include "platform/ansi.h"
#include "platform/call_record.h"
#include "snapshot/snapshot_format.h"

namespace frontend {
namespace {

namespace signatures = tolvenar::signatures;
namespace window_model = tolvenar::window_model;

// An operation's window that its click opens is never one open now: one
// that passes is the member's.
enum class Verdict { Failed, Taken, NotReached, Members };

struct Candidate {
  win::Hwnd window = 0;
  std::string className;
  std::u16string caption;
  Verdict verdict = Verdict::NotReached;
  const char* failure = "";
};

struct Explanation {
  const signatures::Signature* signature = nullptr;
  bool opened = false;    // a window the operation's click opens
  bool topLevel = false;  // among the client's top-level windows
  bool noMdiClient = false;
  std::vector<Candidate> candidates;
  win::Hwnd taken = 0;
};

Explanation Explain(const signatures::Signature& signature, bool opened) {
  Explanation e;
  e.signature = &signature;
  e.opened = opened;
  e.topLevel = signature.topLevel;
  std::vector<win::Hwnd> walked;
  if (signature.topLevel) {
    walked = window_reading::ClientTopLevel();
  } else {
    const win::Hwnd mdi = window_model::MdiClient();
    if (mdi == 0) {
      e.noMdiClient = true;
      return e;
    }
    walked = window_model::Children(mdi, window_model::classes::kChild);
  }
  // The locator's walk: every candidate in its order, as many as a tree
  // shows.
  for (const win::Hwnd child : walked) {
    if (e.candidates.size() >= snapshot::kMaxWindows) break;
    Candidate c;
    c.window = child;
    c.className = window_reading::ClassName(child);
    c.caption = tolvenar::GetCaption(child);
    if (e.taken == 0) {
      const std::size_t failed = signatures::FirstFailed(signature, child);
      if (failed == signature.tests.size() && opened) {
        c.verdict = Verdict::Members;
      } else if (failed == signature.tests.size()) {
        c.verdict = Verdict::Taken;
        e.taken = child;
      } else {
        c.verdict = Verdict::Failed;
        c.failure = signature.tests[failed].failure;
      }
    }
    e.candidates.push_back(std::move(c));
  }
  return e;
}

const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Failed: return "failed";
    case Verdict::Taken: return "taken";
    case Verdict::NotReached: return "not reached";
    case Verdict::Members: return "member's";
  }
  return "";
}

std::string TestList(const signatures::Signature& s) {
  std::string list;
  for (std::size_t i = 0; i < s.tests.size(); ++i) {
    list += (i == 0 ? "" : "; ") + std::string(s.tests[i].failure);
  }
  return list;
}

// What an operation would take: a window that comes after its click.
std::string OpenedText(const Explanation& e) {
  const signatures::Signature& s = *e.signature;
  std::string out = std::string(s.locator) + " takes " + s.takes + ".\n" +
                    "  A new window is passed over for the first of: " + TestList(s) + ".\n";
  if (e.noMdiClient) return out + "  The frame has no MDIClient: no window can open there.\n";
  if (e.candidates.empty()) {
    return out + (e.topLevel ? "  No top-level window of the client is open now.\n"
                             : "  No AOL Child is open under the MDIClient now.\n");
  }
  for (const Candidate& c : e.candidates) {
    out += "  " + HandleText(c.window) + " " + JsonString(ansi::ToUtf16(c.className)) + " " +
           JsonString(c.caption) + ": " +
           (c.verdict == Verdict::Failed
                ? std::string(c.failure)
                : std::string("passes, but is open before the click: the member's, never taken")) +
           "\n";
  }
  return out + "  None of these is taken: " + s.locator +
         " takes the first window that opens after its click and passes every test.\n";
}

std::string Text(const Explanation& e) {
  if (e.opened) return OpenedText(e);
  const signatures::Signature& s = *e.signature;
  std::string out = std::string(s.locator) + " takes " + s.takes + ".\n";
  if (e.noMdiClient) return out + "  The frame has no MDIClient: " + s.locator + " gives 0.\n";
  if (e.candidates.empty()) {
    return out + "  No AOL Child is open under the MDIClient: " + s.locator + " gives 0.\n";
  }
  for (const Candidate& c : e.candidates) {
    out += "  " + HandleText(c.window) + " " + JsonString(ansi::ToUtf16(c.className)) + " " +
           JsonString(c.caption) + ": ";
    switch (c.verdict) {
      case Verdict::Failed: out += c.failure; break;
      case Verdict::Taken: out += "taken"; break;
      case Verdict::NotReached: out += "not reached (the first that passes is taken)"; break;
      case Verdict::Members: break;  // only for an opened window
    }
    out += "\n";
  }
  if (e.taken == 0) {
    return out + "  None passes every test: " + s.locator + " gives 0.\n";
  }
  return out + "  " + s.locator + " gives " + HandleText(e.taken) + ".\n";
}

std::string Json(const Explanation& e) {
  const signatures::Signature& s = *e.signature;
  std::string out = std::string("{\"") + (e.opened ? "operation" : "locator") +
                    "\": " + JsonString(std::string(s.locator)) +
                    ", \"takes\": " + JsonString(std::string(s.takes)) + ", \"tests\": [";
  for (std::size_t i = 0; i < s.tests.size(); ++i) {
    out += (i == 0 ? "" : ", ") + JsonString(std::string(s.tests[i].failure));
  }
  out += std::string("], \"mdiClient\": ") + (e.noMdiClient ? "false" : "true") +
         ", \"candidates\": [";
  for (std::size_t i = 0; i < e.candidates.size(); ++i) {
    const Candidate& c = e.candidates[i];
    out += std::string(i == 0 ? "" : ", ") + "{\"window\": \"" + HandleText(c.window) +
           "\", \"class\": " + JsonString(ansi::ToUtf16(c.className)) +
           ", \"caption\": " + JsonString(c.caption) + ", \"result\": \"" + VerdictName(c.verdict) +
           "\"";
    if (c.verdict == Verdict::Failed) out += ", \"failed\": " + JsonString(std::string(c.failure));
    out += "}";
  }
  // An opened window is none of those open now.
  if (e.opened) return out + "], \"opensAfterTheClick\": true}";
  return out + "], \"gives\": \"" + HandleText(e.taken) + "\"}";
}

std::string Names(const std::vector<const signatures::Signature*>& which) {
  std::string names;
  for (std::size_t i = 0; i < which.size(); ++i) {
    // An operation that opens two windows is named once.
    if (i != 0 && std::string(which[i]->locator) == which[i - 1]->locator) continue;
    names += (names.empty() ? "" : ", ") + std::string(which[i]->locator);
  }
  return names;
}

bool IsOpened(const signatures::Signature* s) {
  for (const auto* opened : signatures::AllOpened()) {
    if (opened == s) return true;
  }
  return false;
}

}  // namespace

TraceCalls::TraceCalls(bool on, Io& io) : on_(on) {
  if (!on_) return;
  win::record::SetObserver(
      [&io](const win::record::Call& c) { io.err("trace: " + win::record::Describe(c) + "\n"); });
}

TraceCalls::~TraceCalls() {
  if (on_) win::record::SetObserver({});
}

std::string WhyReport(const std::vector<const tolvenar::signatures::Signature*>& which, bool json) {
  std::string out = json && which.size() != 1 ? "[" : "";
  for (std::size_t i = 0; i < which.size(); ++i) {
    const Explanation e = Explain(*which[i], IsOpened(which[i]));
    if (i != 0) out += json ? ", " : "\n";
    out += json ? Json(e) : Text(e);
  }
  if (json && which.size() != 1) out += "]";
  return out;
}

int Why(const std::vector<std::u16string>& words, bool json, bool trace, Io& io) {
  std::vector<const signatures::Signature*> which;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string word = Utf8(words[i]);
    if (word == "--json") {
      json = true;
      continue;
    }
    if (!which.empty()) {
      return ReportUsage(io, json, "why takes at most one locator or operation", "why");
    }
    for (const auto& list : {signatures::All(), signatures::AllOpened()}) {
      for (const auto* s : list) {
        if (LowerAscii(s->locator) == LowerAscii(word)) which.push_back(s);
      }
    }
    if (which.empty()) {
      return ReportUsage(io, json,
                         "why: " + QuotedForMessage(words[i]) +
                             " is not a locator; the "
                             "locators are " +
                             Names(signatures::All()) +
                             "; the operations that take a window their click opens are " +
                             Names(signatures::AllOpened()),
                         "why");
    }
  }
  if (which.empty()) which = signatures::All();
  const TraceCalls tracing(trace, io);
  if (window_model::Frame() == 0) {
    return ReportFailure(io, json, kNoClient, "why: no client frame window is open");
  }
  io.out(WhyReport(which, json) + (json ? "\n" : ""));
  return kDone;
}

}  // namespace frontend
