#include "app/CrashlineGameHost.h"

#include <SDL.h>

#include <filesystem>

#include "app/InputScriptHooks.h"
#include "app/RideAutomation.h"
#include "flow/GameApplication.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/engine/Log.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/native/DesktopNativeLayer.h"
#include "ui/SaveFailureNotice.h"

namespace crash {
namespace {

/// --save-dir, or the user's data folder for the game.
std::filesystem::path SaveDirectory(const CommandLineOptions& options) {
  if (!options.SaveDir.empty()) return options.SaveDir;
  char* path = SDL_GetPrefPath("Crashline", "Crashline");
  if (!path) {
    Log::Warning(std::string("No user data folder (") + SDL_GetError() + "): settings are kept in the working folder");
    return ".";
  }
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

/// The sound device, or nothing (the framework's silent back end) for a headless run or when
/// no device opens.
std::unique_ptr<AudioBackend> SoundDevice(const CommandLineOptions& options) {
  if (options.Headless) return nullptr;
  auto mixer = std::make_unique<MixerAudioBackend>();
  if (!mixer->IsOpen()) return nullptr;
  return mixer;
}

/// The desktop native layer stands in for the phone's: advertisements as overlays, answered
/// as --native-video says and as the script's "video" lines say for the next rewarded video.
void InstallNativeLayer(World& world, const CommandLineOptions& options, Language deviceLanguage) {
  DesktopNativeSettings native;
  native.ReceiverObject = FrameworkRoot::kRootObjectName;
  native.Video = options.NativeVideo;
  native.AppLanguage = static_cast<std::int32_t>(deviceLanguage);
  native.Quit = [] {
    if (FrameworkRoot* framework = FrameworkRoot::Current()) framework->Base().RequestShutdown(ShutdownType::Quit);
  };
  DesktopNativeLayer& layer = DesktopNativeLayer::Install(world, std::move(native));
  InputScriptHooks::SetVideo([&layer](VideoAnswer answer) {
    switch (answer) {
      case VideoAnswer::Watch: return layer.SetNextVideoAnswer(NativeVideoBehaviour::Watch);
      case VideoAnswer::Skip: return layer.SetNextVideoAnswer(NativeVideoBehaviour::Skip);
      case VideoAnswer::Fail: return layer.SetNextVideoAnswer(NativeVideoBehaviour::Fail);
    }
  });
}

}  // namespace

CrashlineGameHost::CrashlineGameHost() = default;
CrashlineGameHost::~CrashlineGameHost() = default;

void CrashlineGameHost::Start(World& world, const CommandLineOptions& options) {
  GameApplication::Options game;
  game.AssetsRoot = options.AssetsDir;
  game.SaveDirectory = SaveDirectory(options);
  game.SystemLanguage = GameApplication::DeviceLanguage();
  game.Audio = SoundDevice(options);
  InstallNativeLayer(world, options, game.SystemLanguage);
  m_Game = std::make_unique<GameApplication>(world, std::move(game));
  m_Game->Framework().Setting().SetSaveFailureHandler(
      [&world](const std::string& problem) { SaveFailureNotice::Show(world, problem); });
  m_Ride = std::make_unique<RideAutomation>(world, options);
}

void CrashlineGameHost::Stop(World& /*world*/) {
  m_Ride.reset();
  InputScriptHooks::SetVideo({});
  m_Game.reset();
}

bool CrashlineGameHost::QuitRequested() const { return m_Ride && m_Ride->RunOver(); }

std::optional<std::string> CrashlineGameHost::Failure() const {
  return m_Game ? m_Game->Failure() : std::nullopt;
}

}  // namespace crash
