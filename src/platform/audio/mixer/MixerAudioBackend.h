#pragma once
// The device audio back end over SDL_mixer. One mixing channel per voice; when all are busy the
// new voice replaces one by priority (VoicePriority.h) or is not played. Fades are the mixer's
// own (sample-accurate, on the audio thread): a channel's mixer volume is used for fading only,
// while the voice's volume, its distance attenuation and its stereo pan go through the mixer's
// positional effect, so SetVolume takes effect at once even in the middle of a fade.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/mixer/MixerChunkCache.h"
#include "platform/audio/mixer/MixerDevice.h"

namespace crash {

class MixerAudioBackend final : public AudioBackend {
 public:
  explicit MixerAudioBackend(int channelCount = kDefaultChannelCount);
  ~MixerAudioBackend() override;

  bool IsOpen() const { return m_Device.IsOpen(); }
  const MixerDevice& Device() const { return m_Device; }

  /// A channel's positional effect in the mixer's units (0..255): the ears' levels and the
  /// attenuation (0 full, 255 silent) that carries volume × distance gain.
  struct ChannelMix {
    int Left = 255, Right = 255, Attenuation = 0;
  };
  /// What the voice's channel effect was last set to; nullopt for a voice that is not live.
  std::optional<ChannelMix> AppliedMix(VoiceId voice) const;

  bool Load(const std::string& path) override;
  VoiceId Play(const std::string& path, const PlayParams& params) override;
  void Stop(VoiceId voice, float fadeOutSeconds = 0) override;
  void StopAll(float fadeOutSeconds = 0) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  void SetOutputPaused(bool paused) override;
  void SetListener(const ListenerPose& pose) override { m_Listener = pose; }
  /// The mixer runs fades on its own clock, so the frame time is not needed here; this ends
  /// finished voices and re-mixes positioned ones.
  void Update(float realDeltaSeconds) override;

 private:
  struct Voice {
    VoiceId Id = kNoVoice;
    PlayParams Params;
    std::uint64_t StartOrder = 0;
    bool FadingOut = false;
    Vec3 Position;
    // What the positional effect was last set to (-1: not yet), so unchanged voices cost nothing.
    int Left = -1, Right = -1, Attenuation = -1;
  };

  /// The channel of a live voice, or -1.
  int ChannelOf(VoiceId voice) const;
  /// A free channel, or the one given up by a less important voice; -1 when none.
  int ClaimChannel(int priority);
  void BeginStop(int channel, float fadeOutSeconds);
  /// Follows the voice's object and sets the channel's positional effect to volume × space.
  void ApplyMix(int channel);
  /// Forgets voices whose channels have finished.
  void ForgetFinished();

  MixerDevice m_Device;      // opened first, closed last
  MixerChunkCache m_Chunks;  // freed before the device closes
  std::vector<std::optional<Voice>> m_Channels;  // index: mixer channel
  ListenerPose m_Listener;
  VoiceId m_NextId = 1;
  std::uint64_t m_NextStartOrder = 0;
  /// While the output is paused: the voices it paused, to be resumed with it.
  bool m_OutputPaused = false;
  std::vector<VoiceId> m_HeldVoices;
};

}  // namespace crash
