#pragma once
// What the application hands the framework when it assembles it (a definition, read once by
// FrameworkRoot's constructor).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/framework/BaseService.h"
#include "platform/framework/Language.h"

namespace crash {

/// One sound group made at start-up.
struct SoundGroupSetup {
  std::string Name;
  /// Sounds of the group that may play at once.
  int AgentCount = 1;
  bool Mute = false;
  /// 0..1.
  float Volume = 1.0f;
};

struct FrameworkSettings {
  /// The folder that holds GameMain/ (the --assets folder).
  std::filesystem::path AssetsRoot;
  /// Where the settings store keeps its file (the --save-dir folder).
  std::filesystem::path SaveDirectory;
  /// The device's language: the localization service's language until it is changed.
  Language SystemLanguage = Language::English;
  bool EditorResourceMode = false;
  /// Plays the sounds; null: a SilentAudioBackend (headless runs and tests).
  std::unique_ptr<AudioBackend> Audio;
  /// Receives BaseService::RequestShutdown.
  BaseService::ShutdownHandler OnShutdownRequest;
  /// "Music" (two agents, so a new track can fade in while the old one fades out), "Sound"
  /// and "UISound".
  std::vector<SoundGroupSetup> SoundGroups = DefaultSoundGroups();

  static std::vector<SoundGroupSetup> DefaultSoundGroups();
};

}  // namespace crash
