// The simulated desktop's sound and multimedia: a record of the calls, and
// the multimedia command language's play and stop of a file.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ansi.h"
#include "platform/sim/internal/host_paths.h"
#include "platform/sim/sim.h"
#include "platform/win.h"

namespace win {
namespace {

namespace fs = std::filesystem;

using sim::detail::FoldCase;
using sim::detail::HostPath;

std::vector<sim::SoundCall>& SoundLog() {
  static std::vector<sim::SoundCall> log;
  return log;
}

// Media opened by a play command and not yet stopped, by device name.
std::set<std::string>& OpenMedia() {
  static std::set<std::string> open;
  return open;
}

bool CanOpen(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

// The multimedia command language's error numbers the simulation gives.
constexpr Dword kMciUnrecognizedKeyword = 259;
constexpr Dword kMciUnrecognizedCommand = 261;
constexpr Dword kMciInvalidDeviceName = 263;
constexpr Dword kMciMissingParameter = 273;
constexpr Dword kMciFileNotFound = 275;
constexpr Dword kMciMissingCommandString = 294;

// One word of a command: quoted, it runs to the closing quote; otherwise
// to the next space. False for an unclosed quote.
bool NextWord(const std::string& command, std::size_t& pos, std::string& word) {
  while (pos < command.size() && command[pos] == ' ') ++pos;
  word.clear();
  if (pos < command.size() && command[pos] == '"') {
    const std::size_t close = command.find('"', pos + 1);
    if (close == std::string::npos) return false;
    word = command.substr(pos + 1, close - pos - 1);
    pos = close + 1;
    return true;
  }
  const std::size_t stop = std::min(command.find(' ', pos), command.size());
  word = command.substr(pos, stop - pos);
  pos = stop;
  return true;
}

std::string DeviceKey(const std::string& device) {
  std::u16string key = ansi::ToUtf16(device);
  for (char16_t& c : key) c = FoldCase(c);
  return ansi::FromUtf16(key);
}

}  // namespace

namespace sim {

const std::vector<SoundCall>& SoundCalls() { return SoundLog(); }

void ClearSoundCalls() { SoundLog().clear(); }

}  // namespace sim

// ------------------------------------------------------ sound, multimedia

Bool sndPlaySoundA(const char* file, Uint flags) {
  sim::SoundCall call;
  call.routine = "sndPlaySoundA";
  call.argument = file != nullptr ? file : "";
  call.flags = flags;
  call.played = file != nullptr && CanOpen(HostPath(file));
  SoundLog().push_back(call);
  return call.played ? 1 : 0;
}

Dword mciSendStringA(const char* command, char* returnBuffer, Uint returnLength,
                     Hwnd /*callback*/) {
  if (returnBuffer != nullptr && returnLength > 0) returnBuffer[0] = '\0';
  if (command == nullptr) return kMciMissingCommandString;
  sim::SoundCall call;
  call.routine = "mciSendStringA";
  call.argument = command;

  const auto finish = [&call](Dword result) {
    SoundLog().push_back(call);
    return result;
  };
  std::size_t pos = 0;
  std::string verb;
  std::string device;
  std::string extra;
  NextWord(call.argument, pos, verb);
  if (verb != "play" && verb != "stop") return finish(kMciUnrecognizedCommand);
  if (!NextWord(call.argument, pos, device) || device.empty()) {
    return finish(kMciMissingParameter);
  }
  if (!NextWord(call.argument, pos, extra) || !extra.empty()) {
    return finish(kMciUnrecognizedKeyword);
  }
  if (verb == "stop") {
    return finish(OpenMedia().erase(DeviceKey(device)) > 0 ? 0 : kMciInvalidDeviceName);
  }
  if (!CanOpen(HostPath(device.c_str()))) return finish(kMciFileNotFound);
  OpenMedia().insert(DeviceKey(device));
  call.played = true;
  return finish(0);
}

}  // namespace win
