#pragma once
// A sound group ("Music", "Sound", "UISound"): a number of agents (sounds that may play at once),
// a mute flag and a volume shared by its sounds. Changing the mute flag or the volume applies at
// once to every sound of the group that is playing. Owned by the SoundService; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace crash {

class SoundGroup {
 public:
  const std::string& Name() const { return m_Name; }
  /// How many sounds of the group may play at once; a further one takes the agent of a sound
  /// of lower priority (of equal priority too, unless AvoidBeingReplacedBySamePriority), or is
  /// not played.
  int AgentCount() const { return m_AgentCount; }
  bool AvoidBeingReplacedBySamePriority() const { return m_AvoidBeingReplacedBySamePriority; }
  void SetAvoidBeingReplacedBySamePriority(bool avoid) { m_AvoidBeingReplacedBySamePriority = avoid; }

  bool Mute() const { return m_Mute; }
  void SetMute(bool mute);
  /// 0..1; values outside are clamped, a value that is not a number is refused with a warning.
  float Volume() const { return m_Volume; }
  void SetVolume(float volume);

  /// Sounds of the group that hold an agent (playing, paused or fading out).
  int PlayingCount() const { return static_cast<int>(m_Agents.size()); }

 private:
  friend class SoundService;

  /// One sound holding an agent.
  struct Agent {
    int SerialId = 0;
    VoiceId Voice = kNoVoice;
    int Priority = 0;
    float VolumeInSoundGroup = 1.0f;
    std::uint64_t StartOrder = 0;
    bool Stopping = false;
  };

  SoundGroup(std::string name, int agentCount, AudioBackend& backend);
  /// VolumeInSoundGroup × Volume × (Mute ? 0 : 1).
  float EffectiveVolume(float volumeInSoundGroup) const;
  void ApplyVolumes();

  std::string m_Name;
  int m_AgentCount = 1;
  bool m_AvoidBeingReplacedBySamePriority = false;
  bool m_Mute = false;
  float m_Volume = 1.0f;
  AudioBackend& m_Backend;
  std::vector<Agent> m_Agents;
};

}  // namespace crash
