// The `crashline` binary: reads the command line and runs the main loop.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/AssetsLocation.h"
#include "app/CommandLine.h"
#include "app/CourseFlight.h"
#include "app/CrashlineGameHost.h"
#include "app/Playground.h"
#include "app/ReplaySession.h"

namespace {

/// Whether `path` can be written, found by opening it for writing now; a file made only to find
/// out is removed again.
bool CanWrite(const std::string& path) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  ::close(fd);
  if (!existed) std::filesystem::remove(path, ec);
  return true;
}

// Flags naming things that must exist or be written; a typo here should stop the run before it
// starts, not be found after it.
std::string CheckPaths(crash::CommandLineOptions& options) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const crash::AssetsLookup assets = crash::FindAssets(
      {options.AssetsDir, crash::RunningBinaryFolder(), CRASHLINE_BUILD_DIR, CRASHLINE_ASSETS_DIR});
  if (!assets.Found()) return assets.Error();
  options.AssetsDir = assets.Folder;
  if (!options.Script.empty() && !fs::is_regular_file(options.Script, ec))
    return "--script " + options.Script + ": no such file";
  if (!options.Replay.empty() && !fs::is_regular_file(options.Replay, ec))
    return "--replay " + options.Replay + ": no such file";
  if (!options.SaveDir.empty() && fs::exists(options.SaveDir, ec) && !fs::is_directory(options.SaveDir, ec))
    return "--save-dir " + options.SaveDir + ": exists and is not a folder";
  for (const auto& [flag, path] : {std::pair{"--frame-times", options.FrameTimes}, std::pair{"--screenshot", options.Screenshot}}) {
    if (!path.empty() && !CanWrite(path)) return std::string(flag) + " " + path + ": cannot be written (" + std::strerror(errno) + ")";
  }
  return "";
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "crashline: %s\nRun 'crashline --help' for the list of flags.\n", message.c_str());
  return 2;
}

// --replay: the run starts as the recorded one did, in a save folder of its own; a ride taken
// over is recorded in the run's save folder.
std::string PrepareReplay(const crash::CommandLineOptions& options, std::unique_ptr<crash::ReplaySession>& replay) {
  std::string error;
  replay = crash::ReplaySession::Open(options.Replay, crash::CrashlineGameHost::SaveDirectory(options),
                                      crash::ReplaySession::Origin::CommandLine, error);
  if (!replay) return "--replay " + error;
  replay->SetSpeed(options.ReplaySpeed);
  if (options.TakeOverAt) replay->SetAutopilotTakeOver(*options.TakeOverAt);
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  crash::CommandLineResult parsed = crash::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.Ok()) return Fail(parsed.Error);
  if (parsed.Options.Help) {
    std::fputs(crash::CommandLine::HelpText().c_str(), stdout);
    return 0;
  }
  if (std::string error = CheckPaths(parsed.Options); !error.empty()) return Fail(error);
  std::unique_ptr<crash::ReplaySession> replay;
  if (!parsed.Options.Replay.empty())
    if (std::string error = PrepareReplay(parsed.Options, replay); !error.empty()) return Fail(error);
  std::unique_ptr<crash::GameHost> host;
  if (parsed.Options.Playground) {
    host = std::make_unique<crash::Playground>();
  } else if (parsed.Options.FlyLevel) {
    host = std::make_unique<crash::CourseFlight>(*parsed.Options.FlyLevel);
  } else {
    host = std::make_unique<crash::CrashlineGameHost>();
  }
  crash::App app(std::move(parsed.Options), std::move(host));
  if (replay) app.PlayBack(std::move(replay));
  return app.Run();
}
