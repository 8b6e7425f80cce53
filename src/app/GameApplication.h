#pragma once
// The game, assembled: the framework with the game's sound, entity and UI groups, the physics
// world, the component types the game's files name, the game's root object (GameEntry with the
// built-in data and the advertising component) and the chain of procedures, entered from
// ProcedureLaunch at the first frame. The application's main loop owns the world and runs the
// frames; it reads Failure() after each one. Destroying the game (or Shutdown) shuts the
// framework down, saving the settings.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/framework/BaseService.h"
#include "platform/framework/Language.h"

namespace crash {

class FrameworkRoot;
class SceneObject;
class World;

class GameApplication {
 public:
  struct Options {
    /// The folder that holds GameMain/.
    std::filesystem::path AssetsRoot;
    /// Where the settings file lives.
    std::filesystem::path SaveDirectory;
    /// The device's language (see DeviceLanguage).
    Language SystemLanguage = Language::English;
    /// Plays the sounds; null: silent (headless runs and tests).
    std::unique_ptr<AudioBackend> Audio;
    /// Receives the framework's quit and restart requests.
    BaseService::ShutdownHandler OnShutdownRequest;
  };

  /// The name of the game's root object, in the persistent scene.
  static constexpr const char* RootObjectName = "Crashline";

  /// Builds everything in `world`, which outlives the game.
  GameApplication(World& world, Options options);
  ~GameApplication();
  GameApplication(const GameApplication&) = delete;
  GameApplication& operator=(const GameApplication&) = delete;

  FrameworkRoot& Framework() const { return *m_Framework; }
  /// A load the game cannot go on without has failed: what failed, naming the file and line.
  const std::optional<std::string>& Failure() const;
  /// Shuts the framework down (leaving the procedures, saving the settings); nothing runs after.
  void Shutdown();

  /// The language of the environment's locale (LC_ALL, LC_MESSAGES, LANG), English when none
  /// is set or it names a language the game does not know.
  static Language DeviceLanguage();

 private:
  void AddGroups();
  void BuildRootObject(const std::filesystem::path& assetsRoot);
  void AddProcedures();

  World& m_World;
  std::unique_ptr<FrameworkRoot> m_Framework;
  SceneObject* m_RootObject = nullptr;
};

}  // namespace crash
