/*
 * Plays short silent WAV files through a sound service on top of a backend that makes no noise but
 * records its voices. A play request returns a serial id at once, and the sound starts in a later
 * update, when it takes one of its group's limited agents. The tests move time forward by calling
 * Update in steps of a sixtieth of a second and follow the serial id to the backend's voice to
 * read volume, fading and position. Group settings, priorities and stop requests are judged by
 * their effect on those voices.
 */
#include "platform/framework/SoundService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "support/TempDirectory.h"

namespace crash {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A mono 16-bit PCM WAV file of `seconds` of silence at 8 kHz.
void WriteWav(const std::filesystem::path& file, float seconds) {
  const std::uint32_t rate = 8000;
  // Samples times two bytes: 2 seconds at 8000 Hz give 32000 bytes.
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(seconds * rate) * 2;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Writes the value in the machine's own byte order, which fits WAV's little-endian fields on a
  // little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk with its
  // header and 8 for the data header make 36, plus the samples.
  u32(36 + dataBytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);         // PCM
  u16(1);         // mono
  u32(rate);
  u32(rate * 2);  // bytes per second
  u16(2);         // block align
  u16(16);        // bits per sample
  out << "data";
  u32(dataBytes);
  out << std::string(dataBytes, '\0');
}

class SoundServiceTest : public ::testing::Test {
 protected:
  // The clip lengths of 2 and 10 seconds and the two agents per group are figures that the timing
  // and priority tests below rely on.
  SoundServiceTest() {
    WriteWav(m_Assets.Path() / "GameMain/Sounds/mine.wav", 2.0f);
    WriteWav(m_Assets.Path() / "GameMain/Music/theme.wav", 10.0f);
    m_Sound.AddSoundGroup("Music", 2);
    m_Sound.AddSoundGroup("Sound", 2);
  }

  /// Plays and runs the update that starts it; returns the serial id.
  int Play(const char* asset, const char* group, PlaySoundParams params = {}, const SceneObject* follow = nullptr) {
    const int serialId = m_Sound.PlaySound(asset, group, 0, params, follow, nullptr);
    m_Sound.Update(kFrame);
    return serialId;
  }

  const SilentAudioBackend::Voice* VoiceOf(int serialId) const { return m_Audio.FindVoice(m_Sound.VoiceOf(serialId)); }

  void Advance(float seconds) {
    // Adds up rounded floats, so the number of updates can be off by one: half a second is about
    // 30. Checks after it need a margin.
    for (float t = 0; t < seconds; t += kFrame) m_Sound.Update(kFrame);
  }

  TempDirectory m_Assets;
  LogCapture m_Log;
  World m_World;
  SilentAudioBackend m_Audio;
  // Stays last, because it is built from the backend and the asset directory declared above and is
  // destroyed before them.
  SoundService m_Sound{m_Audio, m_Assets.Path()};
};

// "Assets/" stands for the root directory given to the service; the rest is the path written by
// the constructor.
constexpr const char* kMine = "Assets/GameMain/Sounds/mine.wav";
constexpr const char* kTheme = "Assets/GameMain/Music/theme.wav";

TEST_F(SoundServiceTest, APlayStartsInTheNextUpdateWithTheGroupsShareOfTheVolume) {
  m_Sound.GetSoundGroup("Sound")->SetVolume(0.8f);
  PlaySoundParams params;
  params.VolumeInSoundGroup = 0.5f;
  params.Priority = 30;
  params.Loop = true;
  params.SpatialBlend = 1.0f;
  params.MaxDistance = 40.0f;
  // Calls the service directly, since Play would run the update and hide the loading state checked
  // next.
  const int serialId = m_Sound.PlaySound(kMine, "Sound", 30, params, nullptr, nullptr);
  EXPECT_GT(serialId, 0);
  EXPECT_TRUE(m_Sound.IsLoadingSound(serialId));
  EXPECT_TRUE(m_Audio.Voices().empty());

  m_Sound.Update(kFrame);
  EXPECT_FALSE(m_Sound.IsLoadingSound(serialId));
  ASSERT_TRUE(m_Sound.IsPlayingSound(serialId));
  const SilentAudioBackend::Voice* voice = VoiceOf(serialId);
  ASSERT_NE(voice, nullptr);
  EXPECT_FLOAT_EQ(voice->Params.Volume, 0.5f * 0.8f);
  EXPECT_EQ(voice->Params.Priority, 30);
  EXPECT_TRUE(voice->Params.Loop);
  EXPECT_FLOAT_EQ(voice->Params.SpatialBlend, 1.0f);
  EXPECT_FLOAT_EQ(voice->Params.MaxDistance, 40.0f);
}

TEST_F(SoundServiceTest, GroupVolumeAndMuteApplyAtOnceToPlayingSounds) {
  PlaySoundParams params;
  params.VolumeInSoundGroup = 0.5f;
  const int music = Play(kTheme, "Music", params);
  const int sound = Play(kMine, "Sound");
  SoundGroup& group = *m_Sound.GetSoundGroup("Music");

  struct Step {
    const char* Name;
    bool Mute;
    float Volume;
    float Heard;
  };
  // The steps build on each other within one group. A volume set while muted is remembered, so
  // unmuting gives 0.5 * 0.6 = 0.3, and 3.0 is limited to 1.0, which leaves the sound's own 0.5.
  const Step steps[] = {
      {"volume down", false, 0.3f, 0.5f * 0.3f},
      {"muted", true, 0.3f, 0.0f},
      {"volume changed while muted", true, 0.6f, 0.0f},
      {"unmuted", false, 0.6f, 0.5f * 0.6f},
      {"above range", false, 3.0f, 0.5f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Name);
    group.SetMute(step.Mute);
    group.SetVolume(step.Volume);
    ASSERT_NE(VoiceOf(music), nullptr);
    // No update runs between the change and this check, so the group has to pass it on
    // immediately.
    EXPECT_FLOAT_EQ(VoiceOf(music)->Params.Volume, step.Heard);
    EXPECT_FLOAT_EQ(VoiceOf(sound)->Params.Volume, 1.0f) << "another group's sound is untouched";
  }
  EXPECT_FLOAT_EQ(group.Volume(), 1.0f);
}

TEST_F(SoundServiceTest, ASoundStartedInAMutedGroupIsSilentUntilUnmuted) {
  m_Sound.GetSoundGroup("Sound")->SetMute(true);
  const int serialId = Play(kMine, "Sound");
  // Muting does not keep the sound from starting: it gets a voice at volume 0, and unmuting makes
  // it audible without a restart.
  ASSERT_NE(VoiceOf(serialId), nullptr);
  EXPECT_FLOAT_EQ(VoiceOf(serialId)->Params.Volume, 0.0f);
  m_Sound.GetSoundGroup("Sound")->SetMute(false);
  EXPECT_FLOAT_EQ(VoiceOf(serialId)->Params.Volume, 1.0f);
}

TEST_F(SoundServiceTest, AStoppedSoundFadesOutThenLetsGoOfItsAgent) {
  PlaySoundParams params;
  // A looping sound does not end with its clip, so the stop is what ends it.
  params.Loop = true;
  const int serialId = Play(kTheme, "Music", params);
  ASSERT_TRUE(m_Sound.StopSound(serialId, 1.0f));
  Advance(0.5f);
  ASSERT_NE(VoiceOf(serialId), nullptr);
  EXPECT_TRUE(VoiceOf(serialId)->FadingOut);
  // Half of the one-second fade has passed. Until the fade is over the sound still counts as
  // playing and keeps its agent; 0.5 + 0.6 seconds takes it past the end.
  EXPECT_NEAR(VoiceOf(serialId)->FadeLevel, 0.5f, 0.05f);
  EXPECT_TRUE(m_Sound.IsPlayingSound(serialId));
  Advance(0.6f);
  EXPECT_FALSE(m_Sound.IsPlayingSound(serialId));
  EXPECT_EQ(m_Sound.GetSoundGroup("Music")->PlayingCount(), 0);
  EXPECT_FALSE(m_Sound.StopSound(serialId)) << "the id finds nothing any more";
}

TEST_F(SoundServiceTest, ANonLoopingSoundEndsWithItsClip) {
  const int serialId = Play(kMine, "Sound");
  Advance(1.5f);
  EXPECT_TRUE(m_Sound.IsPlayingSound(serialId));
  // The total is now about 2.1 seconds, just past the 2-second clip.
  Advance(0.6f);
  EXPECT_FALSE(m_Sound.IsPlayingSound(serialId));
}

TEST_F(SoundServiceTest, StoppingALoadingSoundMeansItNeverPlays) {
  // Without an update both requests stay in the loading state, where one is stopped by its id and
  // the other by the call for all.
  const int first = m_Sound.PlaySound(kMine, "Sound");
  const int second = m_Sound.PlaySound(kMine, "Sound");
  EXPECT_TRUE(m_Sound.StopSound(first));
  EXPECT_EQ(m_Sound.GetAllLoadingSoundSerialIds(), std::vector<int>{second});
  m_Sound.StopAllLoadingSounds();
  m_Sound.Update(kFrame);
  EXPECT_TRUE(m_Audio.Voices().empty());
}

TEST_F(SoundServiceTest, StopAllLoadedSoundsFadesEverySound) {
  Play(kTheme, "Music");
  Play(kMine, "Sound");
  m_Sound.StopAllLoadedSounds(0.5f);
  for (const auto& voice : m_Audio.Voices()) EXPECT_TRUE(voice.FadingOut);
  Advance(0.6f);
  EXPECT_TRUE(m_Audio.Voices().empty());
}

// The group has two agents, filled with priorities 10 and 20. The default priority is refused,
// while another 10 replaces the older 10 and leaves the 20 alone. Once replacement at the same
// priority is switched off, a further 10 is refused too.
TEST_F(SoundServiceTest, AFullGroupGivesAnAgentOnlyToASoundAtLeastAsImportant) {
  PlaySoundParams low;
  low.Priority = 10;
  PlaySoundParams high;
  high.Priority = 20;
  const int a = Play(kMine, "Sound", low);
  const int b = Play(kMine, "Sound", high);
  const int refused = Play(kMine, "Sound", PlaySoundParams{});
  EXPECT_FALSE(m_Sound.IsPlayingSound(refused));
  EXPECT_TRUE(m_Log.Contains("holds a sound at least as important"));
  const int replacing = Play(kMine, "Sound", low);
  EXPECT_TRUE(m_Sound.IsPlayingSound(replacing)) << "an equal priority takes the older one's agent";
  EXPECT_FALSE(m_Sound.IsPlayingSound(a));
  EXPECT_TRUE(m_Sound.IsPlayingSound(b));
  EXPECT_EQ(m_Sound.GetSoundGroup("Sound")->PlayingCount(), 2);

  m_Sound.GetSoundGroup("Sound")->SetAvoidBeingReplacedBySamePriority(true);
  const int sameAgain = Play(kMine, "Sound", low);
  EXPECT_FALSE(m_Sound.IsPlayingSound(sameAgain));
}

TEST_F(SoundServiceTest, ASoundFollowsTheObjectItIsGiven) {
  SceneObject& bike = m_World.CreateObject("Bike");
  bike.GetNode().SetLocalPosition({3, 0, 4});
  PlaySoundParams params;
  params.SpatialBlend = 1.0f;
  const int serialId = Play(kMine, "Sound", params, &bike);
  // Play has already run one update; this is a second one with the object in place.
  m_Sound.Update(kFrame);
  ASSERT_NE(VoiceOf(serialId), nullptr);
  EXPECT_EQ(VoiceOf(serialId)->Params.FollowObject, bike.Id());
  EXPECT_FLOAT_EQ(VoiceOf(serialId)->Position.x, 3.0f);
}

TEST_F(SoundServiceTest, BadRequestsPlayNothingAndSaySo) {
  // 0 marks a request refused on the spot; accepted plays get an id above 0.
  EXPECT_EQ(m_Sound.PlaySound(kMine, "NoSuchGroup"), 0);
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "sound group \"NoSuchGroup\" does not exist"));

  // A missing file is noticed later than a missing group: the sound never plays, and the log gets
  // a warning, not an error.
  const int missing = Play("Assets/GameMain/Sounds/absent.ogg", "Sound");
  EXPECT_FALSE(m_Sound.IsPlayingSound(missing));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "absent.ogg"));

  // The name is already taken by the fixture, and the next call asks for a group without agents.
  EXPECT_FALSE(m_Sound.AddSoundGroup("Sound", 1));
  EXPECT_FALSE(m_Sound.AddSoundGroup("None", 0));
}

TEST_F(SoundServiceTest, PausedSoundsKeepTheirAgent) {
  const int serialId = Play(kMine, "Sound");
  ASSERT_TRUE(m_Sound.PauseSound(serialId));
  // Longer than the whole clip, so the sound would have ended if paused time counted. After
  // resuming, 2.1 seconds are enough to finish it.
  Advance(3.0f);
  EXPECT_TRUE(m_Sound.IsPlayingSound(serialId));
  ASSERT_TRUE(m_Sound.ResumeSound(serialId));
  Advance(2.1f);
  EXPECT_FALSE(m_Sound.IsPlayingSound(serialId));
}

}  // namespace
}  // namespace crash
