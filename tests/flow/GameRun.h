#pragma once
// The whole game in a test: the assembled game over real (or given) assets, a fresh save
// directory, and frames run until something is true.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/ClassName.h"
#include "platform/framework/FrameworkRoot.h"
#include "support/TempDirectory.h"

namespace crash {

/// The captured log as the log file would show it, for failure messages.
inline std::string LogText(const LogCapture& log) {
  std::string text;
  for (const LogEntry& entry : log.Entries()) text += std::string(LogLevelName(entry.Level)) + " " + entry.Message + "\n";
  return text;
}

class GameRun {
 public:
  static constexpr int kFrameLimit = 600;

  explicit GameRun(std::filesystem::path assetsRoot = CRASHLINE_ASSETS_DIR, Language deviceLanguage = Language::English,
                   std::filesystem::path saveDirectory = {}) {
    GameApplication::Options options;
    options.AssetsRoot = std::move(assetsRoot);
    options.SaveDirectory = saveDirectory.empty() ? OwnSave.Path() : std::move(saveDirectory);
    options.SystemLanguage = deviceLanguage;
    Game = std::make_unique<GameApplication>(World, std::move(options));
  }

  FrameworkRoot& Framework() const { return Game->Framework(); }
  ProcedureMachine& Machine() const { return Framework().Procedure(); }
  template <class T>
  T& Get() const {
    return *Machine().GetProcedure<T>();
  }

  /// Runs one frame of 1/60 s and notes the procedure it ends in.
  void Frame() {
    World.Frame(1.0f / 60.0f);
    if (crash::Procedure* current = Machine().CurrentProcedure()) {
      const std::string name = ReadableClassName(typeid(*current));
      if (Visited.empty() || Visited.back() != name) Visited.push_back(name);
    }
  }
  /// Runs frames until `done` holds (true) or kFrameLimit frames have gone (false).
  bool RunUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < kFrameLimit; ++frame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  template <class T>
  bool RunUntilIn() {
    return RunUntil([this] { return Machine().IsCurrent<T>(); });
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  TempDirectory OwnSave;
  crash::World World;
  std::unique_ptr<GameApplication> Game;
  /// The procedures the frames ended in, each change once.
  std::vector<std::string> Visited;
};

}  // namespace crash
