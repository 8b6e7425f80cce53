#pragma once
// How one sound plays: the definition a caller hands to SoundService::PlaySound.

namespace crash {

struct PlaySoundParams {
  /// Higher keeps its agent when every agent of the group is busy and one has to give way.
  int Priority = 0;
  bool Loop = false;
  /// The sound's own volume within its group, 0..1; what is heard is this × the group's volume
  /// (0 while the group is muted).
  float VolumeInSoundGroup = 1.0f;
  /// Seconds of real time from silence to full volume; 0 starts at full volume.
  float FadeInSeconds = 0.0f;
  /// 0 = flat 2D sound, 1 = fully positioned 3D sound.
  float SpatialBlend = 0.0f;
  /// Metres at which a positioned sound has faded to nothing.
  float MaxDistance = 100.0f;
};

}  // namespace crash
