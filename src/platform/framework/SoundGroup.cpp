/*
 * Keeps the voices of one group at the right loudness: each accepted change of mute or volume
 * recomputes and sends the volume of every agent.
 */
#include "platform/framework/SoundGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace crash {

SoundGroup::SoundGroup(std::string name, int agentCount, AudioBackend& backend)
    : m_Name(std::move(name)), m_AgentCount(agentCount), m_Backend(backend) {}

void SoundGroup::SetMute(bool mute) {
  m_Mute = mute;
  ApplyVolumes();
}

void SoundGroup::SetVolume(float volume) {
  // std::clamp would let NaN through, since its comparisons are all false.
  if (std::isnan(volume)) {
    Log::Warning("sound group \"" + m_Name + "\": a volume that is not a number is ignored");
    return;
  }
  m_Volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

float SoundGroup::EffectiveVolume(float volumeInSoundGroup) const {
  // With 0.5 for the sound and 0.4 for the group this gives 0.2.
  return m_Mute ? 0.0f : std::clamp(volumeInSoundGroup, 0.0f, 1.0f) * m_Volume;
}

void SoundGroup::ApplyVolumes() {
  for (const Agent& agent : m_Agents) m_Backend.SetVolume(agent.Voice, EffectiveVolume(agent.VolumeInSoundGroup));
}

}  // namespace crash
