#pragma once
// The one place where the game turns a sound, form sound or music id into playback: the id is
// looked up in the "Sound", "UISound" or "Music" table and the row's asset is played in the
// sound group "Sound", "UISound" or "Music". One music track is tracked at a time, so a new one
// fades in while the old one fades out. The mute flag and volume of a group are stored under
// "Setting.<group>Muted" and "Setting.<group>Volume". Main thread only.
//
// An id without a row, or a missing table, plays nothing and gives no serial id. An empty or
// unknown group name makes Mute and SetVolume do nothing; IsMuted then answers true and
// GetVolume 0.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crash {

class EntityLogic;
class SoundService;

class SoundExtension {
 public:
  /// Seconds of the fade-in of a new music track and the fade-out of the stopped one.
  static constexpr float FadeVolumeDuration = 1.0f;

  /// Stops the tracked music, then plays row `musicId` of the "Music" table, looping, and tracks it.
  static std::optional<std::int32_t> PlayMusic(SoundService& soundService, std::int32_t musicId, const void* userData);
  /// Stops the tracked music with a fade-out; nothing when none is tracked.
  static void StopMusic(SoundService& soundService);
  /// Plays row `soundId` of the "Sound" table; with a binding entity the sound is heard from
  /// that entity's object while it exists.
  static std::optional<std::int32_t> PlaySound(SoundService& soundService, std::int32_t soundId,
                                               const EntityLogic* bindingEntity, const void* userData);
  /// Stops every sound started from row `soundId` of the "Sound" table that still plays or loads.
  static void StopSounds(SoundService& soundService, std::int32_t soundId);
  /// Plays row `uiSoundId` of the "UISound" table, flat and not looping.
  static std::optional<std::int32_t> PlayUISound(SoundService& soundService, std::int32_t uiSoundId,
                                                 const void* userData);

  static bool IsMuted(SoundService& soundService, std::string_view soundGroupName);
  /// With `saveState` the flag is also stored and the settings saved.
  static void Mute(SoundService& soundService, std::string_view soundGroupName, bool mute, bool saveState);
  static float GetVolume(SoundService& soundService, std::string_view soundGroupName);
  /// Sets the group's volume (0..1), stores it and saves the settings at once.
  static void SetVolume(SoundService& soundService, std::string_view soundGroupName, float volume);

  /// Sets the group's volume for one ride, neither stored nor saved; the player's own volume is
  /// kept (from before the first of several such calls) for RestorePlayerVolume.
  static void SetRideVolume(SoundService& soundService, std::string_view soundGroupName, float volume);
  /// Puts back the volume kept by SetRideVolume; nothing when the group has no ride volume.
  static void RestorePlayerVolume(SoundService& soundService, std::string_view soundGroupName);

  /// The serial id of the tracked music, if any.
  static std::optional<std::int32_t> MusicSerialId() { return s_MusicSerialId; }

 private:
  static inline std::optional<std::int32_t> s_MusicSerialId;
  /// The serial ids of the sounds started per "Sound" row, pruned of ended ones at each start.
  static inline std::map<std::int32_t, std::vector<std::int32_t>> s_SoundSerialIds;
  /// The player's volume of each group that has a ride volume now.
  static inline std::map<std::string, float, std::less<>> s_PlayerVolumes;
};

}  // namespace crash
