#pragma once
// The seam between the game's sound groups and whatever makes the sound: a device back end
// (platform/audio) or the silent one (SilentAudioBackend) for headless runs and tests.
//
// A voice is one playing clip. Voices are handed out as ids that are never reused, so a stale id
// simply finds nothing. Every call is main-thread only; times are seconds of real (unscaled) time,
// volumes and blends 0..1, distances metres, positions world coordinates.

#include <cstdint>
#include <string>

#include "platform/audio/SpatialAudio.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace crash {

using VoiceId = std::uint64_t;
/// The id of no voice: what Play returns when nothing plays.
constexpr VoiceId kNoVoice = 0;

/// How one voice plays (a definition, read once at Play).
struct PlayParams {
  /// Higher keeps playing when every channel is busy and a voice has to give way.
  int Priority = 0;
  bool Loop = false;
  /// Volume of the voice, 0..1.
  float Volume = 1;
  /// Seconds from silence to `Volume`; 0 starts at full volume.
  float FadeInSeconds = 0;
  /// 0 = flat 2D sound, 1 = fully positioned 3D sound; in between blends the two.
  float SpatialBlend = 0;
  /// Metres at which a positioned sound has faded to nothing (linear falloff).
  float MaxDistance = 100;
  /// World position of a positioned sound that follows no object.
  Vec3 Position;
  /// When not 0, the voice follows this scene object's node (in the current world); once the
  /// object is gone the voice stays where it was last heard.
  ObjectId FollowObject = 0;

  /// The same parameters with every value in range: volumes and blend clamped to 0..1, negative
  /// or non-finite times to 0, a non-finite distance or position to the defaults.
  PlayParams Sanitized() const;
};

class AudioBackend {
 public:
  /// Channels a back end mixes unless told otherwise: voices beyond it replace lower priorities.
  static constexpr int kDefaultChannelCount = 32;

  virtual ~AudioBackend() = default;

  /// Reads (and keeps) the clip at `path` ahead of its first play. A missing or undecodable file
  /// logs one warning naming the file and answers false; asking again answers from memory.
  virtual bool Load(const std::string& path) = 0;
  /// Starts the clip at `path`; kNoVoice when it cannot be loaded or every channel holds a voice
  /// of at least `params.Priority`.
  virtual VoiceId Play(const std::string& path, const PlayParams& params) = 0;
  /// Fades the voice out over `fadeOutSeconds` and ends it (at once for 0 or a paused voice).
  virtual void Stop(VoiceId voice, float fadeOutSeconds = 0) = 0;
  /// Stops every voice, as Stop does.
  virtual void StopAll(float fadeOutSeconds = 0) = 0;
  /// A paused voice keeps its place in the clip and its fade until resumed.
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  /// Sets the voice's volume, 0..1 (a fade in progress finishes towards the new volume).
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  /// True from Play until the voice ends, is stopped or has faded out; false while paused.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
  /// The whole output holds still (the app went to the background) or goes on again: every
  /// voice stays where it is in its clip, a voice started meanwhile waits too, and a voice that
  /// was paused on its own before stays paused after.
  virtual void SetOutputPaused(bool paused) = 0;
  /// Where positioned voices are heard from; applied at the next Update.
  virtual void SetListener(const ListenerPose& pose) = 0;
  /// Once a frame with the real frame time: advances fades, ends finished voices, follows the
  /// followed objects and re-mixes positioned voices for the listener.
  virtual void Update(float realDeltaSeconds) = 0;
};

}  // namespace crash
