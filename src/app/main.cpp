// The `crashline` binary: reads the command line and runs the main loop.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AssetsLocation.h"
#include "app/CommandLine.h"
#include "app/CourseFlight.h"
#include "app/CrashlineGameHost.h"
#include "app/Playground.h"

namespace {

// Flags naming things that must exist; a typo here should stop the run, not be ignored.
std::string CheckPaths(crash::CommandLineOptions& options) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const crash::AssetsLookup assets = crash::FindAssets(
      {options.AssetsDir, crash::RunningBinaryFolder(), CRASHLINE_BUILD_DIR, CRASHLINE_ASSETS_DIR});
  if (!assets.Found()) return assets.Error();
  options.AssetsDir = assets.Folder;
  if (!options.Script.empty() && !fs::is_regular_file(options.Script, ec))
    return "--script " + options.Script + ": no such file";
  if (!options.SaveDir.empty() && fs::exists(options.SaveDir, ec) && !fs::is_directory(options.SaveDir, ec))
    return "--save-dir " + options.SaveDir + ": exists and is not a folder";
  return "";
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "crashline: %s\nRun 'crashline --help' for the list of flags.\n", message.c_str());
  return 2;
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
  std::unique_ptr<crash::GameHost> host;
  if (parsed.Options.Playground) {
    host = std::make_unique<crash::Playground>();
  } else if (parsed.Options.FlyLevel) {
    host = std::make_unique<crash::CourseFlight>(*parsed.Options.FlyLevel);
  } else {
    host = std::make_unique<crash::CrashlineGameHost>();
  }
  crash::App app(std::move(parsed.Options), std::move(host));
  return app.Run();
}
