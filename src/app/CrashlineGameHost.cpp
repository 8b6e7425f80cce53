#include "app/CrashlineGameHost.h"

#include <SDL.h>

#include <filesystem>

#include "app/GameApplication.h"
#include "app/GhostRider.h"
#include "app/InputScriptHooks.h"
#include "app/RideAutomation.h"
#include "app/ReplayFile.h"
#include "app/RideRecorder.h"
#include "data/PlayerData.h"
#include "flow/GameEntry.h"
#include "flow/ReplayRequest.h"
#include "platform/audio/mixer/MixerAudioBackend.h"
#include "platform/engine/Log.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/SettingStore.h"
#include "platform/native/desktop/DesktopNativeLayer.h"
#include "ui/SaveFailureNotice.h"

namespace crash {
namespace {

}  // namespace

std::filesystem::path CrashlineGameHost::SaveDirectory(const CommandLineOptions& options) {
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

namespace {

/// The sound device, or nothing (the framework's silent back end) for a headless run or when
/// no device opens.
std::unique_ptr<AudioBackend> SoundDevice(const CommandLineOptions& options) {
  if (options.Headless) return nullptr;
  auto mixer = std::make_unique<MixerAudioBackend>();
  if (!mixer->IsOpen()) return nullptr;
  return mixer;
}

/// The desktop native layer stands in for the phone's: rewarded videos as overlays (the others
/// only with --ad-overlays), answered as --native-video says and as the script's "video" lines
/// say for the next rewarded video.
void InstallNativeLayer(World& world, const CommandLineOptions& options, Language deviceLanguage) {
  DesktopNativeSettings native;
  native.ReceiverObject = FrameworkRoot::kRootObjectName;
  native.Video = options.NativeVideo;
  native.AdOverlays = options.AdOverlays;
  native.AppLanguage = static_cast<std::int32_t>(deviceLanguage);
  native.Quit = [] {
    if (FrameworkRoot* framework = FrameworkRoot::Current()) framework->Base().RequestShutdown(ShutdownType::Quit);
  };
  native.Text = [](const std::string& key) {
    if (!GameEntry::IsReady() || !GameEntry::Localization().HasRawString(key)) return std::string();
    return GameEntry::Localization().GetString(key);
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

/// The settings file's text as the run begins, for the recording; none without a file or when the
/// store will set it aside (no regular file, too large), as the game then starts from defaults.
std::optional<std::string> SettingsText(const std::filesystem::path& saveFolder) {
  std::string text, problem;
  if (!ReadWholeFile(saveFolder / SettingStore::kFileName, text, problem, SettingStore::kMaxFileBytes)) return std::nullopt;
  return text;
}

std::unique_ptr<RideRecorder> StartRecording(World& world, const CommandLineOptions& options,
                                             const std::filesystem::path& saveFolder) {
  RideRecording start;
  start.Seed = options.Seed.value_or(0);
  start.Start = options.Start;
  start.NativeVideo = options.NativeVideo;
  start.Settings = SettingsText(saveFolder);
  auto recorder = std::make_unique<RideRecorder>(world, std::move(start), saveFolder);
  InputScriptHooks::SetVideo([answer = InputScriptHooks::Video(), recorder = recorder.get()](VideoAnswer a) {
    recorder->NoteVideoAnswer(a);
    if (answer) answer(a);
  });
  return recorder;
}

}  // namespace

CrashlineGameHost::CrashlineGameHost() = default;
CrashlineGameHost::~CrashlineGameHost() = default;

void CrashlineGameHost::Start(World& world, const CommandLineOptions& options) {
  m_Options = options;
  InstallNativeLayer(world, options, GameApplication::DeviceLanguage());
  m_ReplayWanted.reset();
  if (options.Replay.empty()) {
    const std::filesystem::path saveFolder = SaveDirectory(options);
    m_Recorder = StartRecording(world, options, saveFolder);
    m_Ghost = std::make_unique<GhostRider>(world, saveFolder);
    ReplayRequest::Set([this, saveFolder] { AskReplay(saveFolder); });
  }
  StartGame(world);
  m_Ride = std::make_unique<RideAutomation>(world, options);
}

void CrashlineGameHost::StartGame(World& world) {
  GameApplication::Options game;
  game.AssetsRoot = m_Options.AssetsDir;
  game.SaveDirectory = SaveDirectory(m_Options);
  game.SystemLanguage = GameApplication::DeviceLanguage();
  game.Audio = SoundDevice(m_Options);
  game.OnShutdownRequest = [this](ShutdownType type) {
    (type == ShutdownType::Quit ? m_QuitRequested : m_RestartRequested) = true;
  };
  m_Game = std::make_unique<GameApplication>(world, std::move(game));
  m_Game->Framework().Setting().SetSaveFailureHandler(
      [&world](const std::string& problem) { SaveFailureNotice::Show(world, problem); });
}

void CrashlineGameHost::BetweenFrames(World& world) {
  if (m_RestartRequested) {
    m_RestartRequested = false;
    Log::Info("Restarting the game");
    // Both listen to the game's events; a recording ends with the game it recorded.
    m_Ride.reset();
    if (m_Recorder) m_Recorder->Finish();
    m_Recorder.reset();
    m_Game.reset();  // shuts the framework down, saving the settings
    // The old root object goes at the end of the next frame; the new one must not meet it.
    m_StartPending = true;
  } else if (m_StartPending) {
    m_StartPending = false;
    StartGame(world);
    m_Ride = std::make_unique<RideAutomation>(world, m_Options);
  }
}

void CrashlineGameHost::AskReplay(const std::filesystem::path& saveFolder) {
  const std::filesystem::path file = RideRecorder::LastRide(saveFolder, PlayerData::Instance().CurrentLevel);
  const ReplayFileResult checked = ReplayFile::Load(file.string());
  if (!checked.Recording) {
    Log::Warning("Cannot replay the ride: " + checked.Error);
    return;
  }
  Log::Info("Replay asked for: " + file.string());
  m_ReplayWanted = ReplayWish{file, saveFolder};
}

void CrashlineGameHost::Stop(World& /*world*/) {
  ReplayRequest::Set({});
  m_Ghost.reset();
  if (m_Recorder) m_Recorder->Finish();
  m_Ride.reset();
  InputScriptHooks::SetVideo({});
  m_Recorder.reset();
  m_Game.reset();
}

void CrashlineGameHost::FocusLost(World& world) { m_Focus.Lost(world); }

void CrashlineGameHost::FocusGained(World& /*world*/) { m_Focus.Gained(); }

bool CrashlineGameHost::QuitRequested() const { return m_QuitRequested || (m_Ride && m_Ride->RunOver()); }

std::optional<std::string> CrashlineGameHost::Failure() const {
  return m_Game ? m_Game->Failure() : std::nullopt;
}

}  // namespace crash
