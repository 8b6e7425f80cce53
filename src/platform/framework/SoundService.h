#pragma once
// Sound groups and playback through the engine's AudioBackend. Main thread only.
//
// - PlaySound only asks and returns the sound's serial id (1, 2, 3, ...; never reused): the
//   next Update() loads the clip and starts it on an agent of its group. A clip that cannot be
//   loaded, or a sound that finds no agent (every one holds a sound at least as important), does
//   not play; the service logs a warning naming the asset, and the id finds nothing from then on.
//   A request whose group does not exist is refused at once: 0, with an error in the log.
// - What is heard is the sound's volume in its group × the group's volume × (muted ? 0 : 1);
//   changing a group's mute flag or volume applies at once to its playing sounds.
// - A sound ends by itself at the end of its clip unless it loops; stopped sounds fade out over
//   real time. Sounds that have ended let go of their agents in the next Update().

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/framework/PlaySoundParams.h"
#include "platform/framework/SoundGroup.h"

namespace crash {

class SceneObject;

class SoundService {
 public:
  /// The load priority of a sound that names none.
  static constexpr int DefaultPriority = 0;

  /// `assetsRoot`: the folder that holds GameMain/; asset names resolve below it. The back end
  /// outlives the service.
  SoundService(AudioBackend& backend, std::filesystem::path assetsRoot);
  SoundService(const SoundService&) = delete;
  SoundService& operator=(const SoundService&) = delete;

  AudioBackend& Backend() const { return m_Backend; }

  /// False, with an error, for an empty name, a name already taken or fewer than one agent.
  bool AddSoundGroup(std::string name, int agentCount, bool mute = false, float volume = 1.0f);
  bool HasSoundGroup(std::string_view name) const { return GetSoundGroup(name) != nullptr; }
  /// The group of that name, or null; its mute flag and volume may be read and written.
  SoundGroup* GetSoundGroup(std::string_view name) const;
  std::vector<SoundGroup*> GetAllSoundGroups() const;

  /// Asks to play the asset `assetName` ("Assets/GameMain/Sounds/mine.ogg") in the group
  /// `groupName`. Requests complete highest `loadPriority` first. With `followObject` the sound
  /// is heard from that object for as long as it exists (an entity's object, say).
  int PlaySound(std::string_view assetName, std::string_view groupName, int loadPriority,
                const PlaySoundParams& params, const SceneObject* followObject, const void* userData);
  int PlaySound(std::string_view assetName, std::string_view groupName, const PlaySoundParams& params = {}) {
    return PlaySound(assetName, groupName, DefaultPriority, params, nullptr, nullptr);
  }

  /// Stops the sound, fading out over `fadeOutSeconds` of real time, or drops its request while
  /// it is loading. False when the id is neither loading nor holding an agent.
  bool StopSound(int serialId, float fadeOutSeconds = 0.0f);
  void StopAllLoadingSounds();
  void StopAllLoadedSounds(float fadeOutSeconds = 0.0f);
  bool PauseSound(int serialId);
  bool ResumeSound(int serialId);

  bool IsLoadingSound(int serialId) const;
  /// Holding an agent: playing, paused or fading out after a stop.
  bool IsPlayingSound(int serialId) const;
  std::vector<int> GetAllLoadingSoundSerialIds() const;
  std::size_t LoadingCount() const { return m_Loading.size(); }
  /// The back end's voice of a playing sound (kNoVoice when it has none).
  VoiceId VoiceOf(int serialId) const;

  /// Starts the sounds asked before this call, advances the back end by `realElapseSeconds` and
  /// lets go of the agents of sounds that have ended.
  void Update(float realElapseSeconds);
  /// Stops every sound at once and drops every request.
  void Shutdown();

 private:
  struct Request {
    int SerialId = 0;
    std::string AssetName;
    SoundGroup* Group = nullptr;
    int LoadPriority = 0;
    PlaySoundParams Params;
    ObjectId FollowObject = 0;
    const void* UserData = nullptr;
  };

  void Start(const Request& request);
  /// The index of the agent the request may take over, -1 when it may take none; a free agent
  /// is not counted here (the caller checks the count first).
  int AgentToReplace(const SoundGroup& group, int priority) const;
  SoundGroup::Agent* FindAgent(int serialId) const;
  void ReleaseEnded();

  AudioBackend& m_Backend;
  std::filesystem::path m_AssetsRoot;
  std::vector<std::unique_ptr<SoundGroup>> m_Groups;
  std::vector<Request> m_Loading;
  int m_LastSerialId = 0;
  std::uint64_t m_NextStartOrder = 0;
};

}  // namespace crash
