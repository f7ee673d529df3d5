#include "frontend/practice.h"

#include <filesystem>
#include <functional>

#include "frontend/boxes.h"
#include "frontend/text.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"
#include "practice-client/snapshot.h"

namespace frontend {
namespace {

// The client's transcript on standard error, after what the command
// printed, so standard output holds the command's answer alone: after a
// "--- transcript" line one entry a line (kind, what it concerns, text,
// separated by tabs), or under --json one object.
void ReportTranscript(Io& io, bool json) {
  if (json) {
    std::string out = "{\"transcript\": [";
    bool first = true;
    for (const auto& entry : practice::Transcript()) {
      out += std::string(first ? "" : ", ") + "{\"kind\": " + JsonString(entry.kind) +
             ", \"about\": " + JsonString(ansi::ToUtf16(entry.room)) +
             ", \"text\": " + JsonString(ansi::ToUtf16(entry.text)) + "}";
      first = false;
    }
    io.err(out + "]}\n");
    return;
  }
  std::string out = "--- transcript\n";
  for (const auto& entry : practice::Transcript()) {
    out += entry.kind + "\t" + Utf8(ansi::ToUtf16(entry.room)) + "\t" +
           Utf8(ansi::ToUtf16(entry.text)) + "\n";
  }
  io.err(out);
}

// A fresh desktop, the client started by `start` on a thread of its own,
// the command run in virtual time, then the transcript.
// False from `start` ends it before the command runs.
int RunWithClient(const std::function<bool()>& start, const std::vector<std::u16string>& args,
                  Io& io, const Table& table) {
  const practice::SimulatedDesktop desktop = practice::BeginSimulatedDesktop();
  bool started = false;
  win::sim::RunOnThread(desktop.client, [&] { started = start(); });
  if (!started) return kUsage;
  Boxes boxes;  // kept until the client has had its time
  const int status = Main(table, args, io, &boxes);
  // What the client does in its own time after the last operation.
  win::sim::RunUntil(win::sim::NowMs() + 2'000);
  ReportTranscript(io, JsonRequested(args));
  return status;
}

// The operations that wait for the client to answer what they did (a
// window it opens, a check box it sets, a reply). A replay stands still:
// it is sent what they send, and they are not kept waiting for it.
constexpr const char* kWaitForAnAnswer[] = {"SendIm", "SendMail", "ClickMemberCheckbox",
                                            "WaitForChatRoom", "CheckImAvailable"};

std::vector<std::u16string> WithoutWaitingForAnAnswer(const std::vector<std::u16string>& args,
                                                      Io& io) {
  std::size_t at = 0;
  while (at < args.size() && !args[at].empty() && args[at][0] == u'-') {
    at += args[at] == u"--wait-limit" ? 2 : 1;
  }
  if (at >= args.size()) return args;
  const std::string name = LowerAscii(Utf8(args[at]));
  for (const char* waits : kWaitForAnAnswer) {
    if (name != LowerAscii(waits)) continue;
    io.err("tolvenar: --practice-snapshot: " + std::string(waits) +
           " waits for the client's answer, and a replayed snapshot does not answer: it is "
           "sent what " +
           waits + " sends, and not waited for\n");
    std::vector<std::u16string> bounded(args.begin(),
                                        args.begin() + static_cast<std::ptrdiff_t>(at));
    bounded.insert(bounded.end(), {u"--wait-limit", u"0.001"});
    bounded.insert(bounded.end(), args.begin() + static_cast<std::ptrdiff_t>(at), args.end());
    return bounded;
  }
  return args;
}

}  // namespace

int RunPractice(const std::string& scenarioName, const std::vector<std::u16string>& args, Io& io,
                const Table& table) {
  practice::Scenario scenario;
  if (!practice::Scenario::Named(scenarioName, scenario)) {
    return ReportUsage(io, JsonRequested(args),
                       "--practice: unknown scenario \"" + scenarioName + "\"", "");
  }
  return RunWithClient(
      [&] {
        practice::Start(scenario);
        return true;
      },
      args, io, table);
}

int RunPracticeSnapshot(const std::u16string& path, const std::vector<std::u16string>& args, Io& io,
                        const Table& table) {
  snapshot::Snapshot shot;
  std::string problem;
  const std::string where = "--practice-snapshot: the snapshot \"" + Utf8(path) + "\": ";
  const bool json = JsonRequested(args);
  if (!practice::replay::Load(std::filesystem::path(path), shot, problem)) {
    return ReportFailure(io, json, kUsage, where + problem);
  }
  const int status = RunWithClient([&] { return practice::StartFromSnapshot(shot, "", problem); },
                                   WithoutWaitingForAnAnswer(args, io), io, table);
  if (!problem.empty()) ReportFailure(io, json, kUsage, where + problem);
  return status;
}

}  // namespace frontend
