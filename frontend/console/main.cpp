// tolvenar.exe: any library operation from the command line or a script.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

#include "frontend/command.h"
#include "frontend/console/console.h"

namespace {

// While an operation runs longer than a second, one line on a console's
// standard error says what it waits for and for how long.
class ProgressLine {
 public:
  void Start(const frontend::Operation& op) {
    Stop();
    running_ = true;
    worker_ = std::thread([this, name = std::string(op.name)] {
      std::unique_lock<std::mutex> lock(mutex_);
      int seconds = 0;
      while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return !running_; })) {
        ++seconds;
        const std::string line =
            "tolvenar: " + name + " is waiting for the client (" + std::to_string(seconds) + " s) ";
        std::string shown = "\r";
        shown += line;
        console::WriteErr(shown);
        shownLength_ = line.size();
      }
    });
  }
  void Stop() {
    if (!worker_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      running_ = false;
    }
    wake_.notify_all();
    worker_.join();
    // Spaces over the line clear it on any console; an escape sequence
    // would print as garbage where the console does not take them.
    if (shownLength_ != 0) {
      std::string blank(shownLength_ + 2, ' ');
      blank.front() = '\r';
      blank.back() = '\r';
      console::WriteErr(blank);
    }
    shownLength_ = 0;
  }
  ~ProgressLine() { Stop(); }

 private:
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool running_ = false;
  std::size_t shownLength_ = 0;  // of the line on the console, 0 for none
};

}  // namespace

int main(int argc, char** argv) {
  frontend::Io io;
  io.out = console::WriteOut;
  io.err = console::WriteErr;
  io.readFile = frontend::ReadWholeFile;
  io.readStandardInput = console::ReadStandardInput;
  ProgressLine progress;
  if (console::ErrIsConsole()) {
    io.started = [&progress](const frontend::Operation& op) { progress.Start(op); };
    io.finished = [&progress] { progress.Stop(); };
  }
  auto args = console::Arguments(argc, argv);
  if (!args) {
    io.err("tolvenar: the command line is not valid Unicode\n" + frontend::UsageHint());
    return frontend::kUsage;
  }
  // Whatever escapes the calls' own guard (reading a script or an @PATH
  // text, say) ends the program with its message, never silently.
  try {
    if (auto status = console::RunWithPractice(*args, io)) return *status;
    return frontend::Main(frontend::Library(), *args, io);
  } catch (const std::bad_alloc&) {
    progress.Stop();
    io.err("tolvenar: failed: out of memory\n");
  } catch (const std::exception& error) {
    progress.Stop();
    io.err(std::string("tolvenar: failed: ") + error.what() + "\n");
  }
  return frontend::kFailed;
}
