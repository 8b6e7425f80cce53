#pragma once
// The headless audio back end: no device, but the true state of every voice. Voices hold a
// channel, give way by priority, fade in and out over real time, follow their objects and are
// mixed for the listener exactly as on a device; a non-looping voice ends after its clip's
// length, read from the file's headers (AudioClipInfo), or after kNominalClipSeconds when the
// headers do not tell it. The latest requests are recorded so tests can check what was asked;
// the record is bounded, so a long headless run keeps no more than the voices it plays.

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClipInfo.h"

namespace crash {

/// What a caller asked of the back end, in call order.
struct AudioRequest {
  enum class Kind { Load, Play, Stop, StopAll, Pause, Resume, SetVolume };
  Kind What;
  /// The voice asked about; for Play the voice it started (kNoVoice when refused).
  VoiceId Voice = kNoVoice;
  /// Load and Play.
  std::string Path;
  /// Play, as given (before sanitising).
  PlayParams Params;
  /// Stop and StopAll: the fade-out seconds; SetVolume: the volume.
  float Value = 0;
};

class SilentAudioBackend final : public AudioBackend {
 public:
  /// How long a clip whose headers give no length is taken to play, seconds.
  static constexpr float kNominalClipSeconds = 2.0f;
  /// How many of the latest requests Requests() keeps.
  static constexpr std::size_t kRecordedRequests = 1024;

  /// One live voice as the device would be playing it.
  struct Voice {
    VoiceId Id = kNoVoice;
    std::string Path;
    PlayParams Params;  // sanitised; Params.Volume follows SetVolume
    float ClipSeconds = kNominalClipSeconds;
    /// Seconds of the clip played so far (not counting pauses; keeps growing while looping).
    double PlayedSeconds = 0;
    /// The fade's share of the volume, 0..1.
    float FadeLevel = 1;
    /// Fade level change per second (positive fading in, negative fading out).
    float FadeRate = 0;
    bool FadingOut = false;
    bool Paused = false;
    std::uint64_t StartOrder = 0;
    /// Where it is heard from, after the last Update (follows Params.FollowObject).
    Vec3 Position;
    SpatialMix Mix;

    /// Volume × fade × distance: what reaches the listener before panning.
    float Level() const { return Params.Volume * FadeLevel * Mix.Gain; }
  };

  explicit SilentAudioBackend(int channelCount = kDefaultChannelCount);

  bool Load(const std::string& path) override;
  VoiceId Play(const std::string& path, const PlayParams& params) override;
  void Stop(VoiceId voice, float fadeOutSeconds = 0) override;
  void StopAll(float fadeOutSeconds = 0) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  void SetOutputPaused(bool paused) override { m_OutputPaused = paused; }
  void SetListener(const ListenerPose& pose) override { m_Listener = pose; }
  void Update(float realDeltaSeconds) override;

  /// The live voice with that id, or nullptr once it has ended.
  const Voice* FindVoice(VoiceId voice) const;
  /// Live voices, oldest first.
  const std::vector<Voice>& Voices() const { return m_Voices; }
  const ListenerPose& Listener() const { return m_Listener; }
  /// The latest requests (at most kRecordedRequests), oldest first.
  const std::deque<AudioRequest>& Requests() const { return m_Requests; }
  void ClearRequests() { m_Requests.clear(); }

 private:
  void Record(AudioRequest request);
  Voice* Find(VoiceId voice);
  /// The clip's info, read once per path; warns once for a file it cannot play.
  const AudioClipInfo& Clip(const std::string& path);
  /// Makes room for a voice of `priority`; false when every channel holds a more important one.
  bool FreeChannelFor(int priority);
  void BeginStop(Voice& voice, float fadeOutSeconds);
  /// Advances one voice by `seconds`; false when it has ended.
  bool Advance(Voice& voice, float seconds);
  void Place(Voice& voice);

  int m_ChannelCount;
  ListenerPose m_Listener;
  std::map<std::string, AudioClipInfo> m_Clips;
  std::vector<Voice> m_Voices;
  std::deque<AudioRequest> m_Requests;
  VoiceId m_NextId = 1;
  std::uint64_t m_NextStartOrder = 0;
  bool m_OutputPaused = false;  // no voice advances
};

}  // namespace crash
