/*
 * Drives the mixer backend through real sound files on SDL's dummy driver, so the tests need no
 * sound hardware. An environment override picks the driver before a backend is built, and a log
 * capture lets the tests assert on warnings as well as on return values. Voices are followed by
 * the id that Play returns, through pausing, fading, replacement and the volume and pan applied to
 * their channel. Looping sounds are used wherever a voice must still be alive when it is checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "platform/audio/mixer/MixerAudioBackend.h"
#include "platform/engine/Log.h"
#include "support/TempDirectory.h"
#include "support/TestFiles.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

const std::string kOgg = test::GameAsset("Sounds/explosion.ogg");
const std::string kMp3 = test::GameAsset("Music/background.mp3");

PlayParams Looping(int priority = 0) {
  PlayParams p;
  p.Loop = true;
  p.Priority = priority;
  return p;
}

/// Sets an environment variable for the scope, restoring the old value after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_Name(name) {
    // Copied into a string before setenv runs, since the pointer from getenv may no longer be
    // valid once the environment changes.
    if (const char* old = std::getenv(name)) m_Old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed again, not left behind as an empty one.
    if (m_Old) setenv(m_Name, m_Old->c_str(), 1);
    else unsetenv(m_Name);
  }

 private:
  // Kept as a bare pointer and read again in the destructor, so the name must outlive this object;
  // string literals do.
  const char* m_Name;
  std::optional<std::string> m_Old;
};

class MixerAudioBackendTest : public ::testing::Test {
 protected:
  // Built with the fixture, before a test body creates its backend, because SDL reads the variable
  // when its audio starts up.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  LogCapture log;
};

TEST_F(MixerAudioBackendTest, PlaysOggAndMp3OnTheDummyDriver) {
  MixerAudioBackend audio;
  ASSERT_TRUE(audio.IsOpen());
  EXPECT_EQ(audio.Device().DriverName(), "dummy");
  EXPECT_TRUE(audio.Load(kOgg));
  const VoiceId ogg = audio.Play(kOgg, Looping());
  PlayParams music = Looping();
  music.FadeInSeconds = 1;
  const VoiceId mp3 = audio.Play(kMp3, music);
  EXPECT_NE(ogg, kNoVoice);
  EXPECT_NE(mp3, kNoVoice);
  EXPECT_NE(ogg, mp3);
  audio.Update(1.0f / 60);
  EXPECT_TRUE(audio.IsPlaying(ogg));
  EXPECT_TRUE(audio.IsPlaying(mp3));
  // A backend that plays but complains on the way fails here too.
  for (const LogEntry& e : log.Entries()) EXPECT_NE(e.Level, LogLevel::Warning) << e.Message;
}

TEST_F(MixerAudioBackendTest, StopPauseAndResumeReachTheChannel) {
  MixerAudioBackend audio;
  const VoiceId cut = audio.Play(kOgg, Looping());
  const VoiceId fading = audio.Play(kOgg, Looping());
  const VoiceId held = audio.Play(kOgg, Looping());

  audio.Stop(cut);
  EXPECT_FALSE(audio.IsPlaying(cut));
  audio.Stop(fading, 5);
  EXPECT_TRUE(audio.IsPlaying(fading));  // the mixer is fading it

  audio.Pause(held);
  EXPECT_TRUE(audio.IsPaused(held));
  EXPECT_FALSE(audio.IsPlaying(held));
  audio.Resume(held);
  EXPECT_TRUE(audio.IsPlaying(held));
  // Paused a second time because Resume has just set it running, and the next stop needs a paused
  // voice.
  audio.Pause(held);
  audio.Stop(held, 5);  // a paused voice cannot fade: it stops at once
  EXPECT_FALSE(audio.IsPaused(held));
  EXPECT_FALSE(audio.IsPlaying(held));

  audio.StopAll();
  EXPECT_FALSE(audio.IsPlaying(fading));
}

TEST_F(MixerAudioBackendTest, PausedOutputHoldsEveryChannelAndKeepsOwnPausesAfter) {
  MixerAudioBackend audio;
  const VoiceId running = audio.Play(kOgg, Looping());
  const VoiceId paused = audio.Play(kOgg, Looping());
  audio.Pause(paused);
  audio.SetOutputPaused(true);
  // Started while the output is held: it still gets a voice, reports itself paused, and runs once
  // the output is released.
  const VoiceId startedMeanwhile = audio.Play(kOgg, Looping());
  for (VoiceId id : {running, paused, startedMeanwhile}) EXPECT_TRUE(audio.IsPaused(id));
  audio.SetOutputPaused(false);
  EXPECT_TRUE(audio.IsPlaying(running));
  EXPECT_TRUE(audio.IsPlaying(startedMeanwhile));
  EXPECT_TRUE(audio.IsPaused(paused)) << "paused on its own before, it stays paused";
}

TEST_F(MixerAudioBackendTest, BusyChannelsGiveWayByPriority) {
  // Two channels, so the third Play already has to replace a voice or give up.
  MixerAudioBackend audio(2);
  const VoiceId low = audio.Play(kOgg, Looping(10));
  const VoiceId high = audio.Play(kOgg, Looping(50));
  // Priority 10 ties with the lowest busy voice, and a tie does not replace, so no voice is given
  // out.
  EXPECT_EQ(audio.Play(kOgg, Looping(10)), kNoVoice);
  const VoiceId middle = audio.Play(kOgg, Looping(30));
  ASSERT_NE(middle, kNoVoice);
  EXPECT_FALSE(audio.IsPlaying(low));  // its channel now holds the new voice, not the old id
  EXPECT_TRUE(audio.IsPlaying(high));
  EXPECT_TRUE(audio.IsPlaying(middle));

  audio.Stop(high);  // a freed channel takes any voice
  EXPECT_NE(audio.Play(kOgg, Looping(1)), kNoVoice);
}

TEST_F(MixerAudioBackendTest, ChannelEffectCarriesVolumeDistanceAndPan) {
  World world;
  SceneObject& mine = world.CreateObject("Mine");
  mine.GetNode().SetPosition({5, 0, 0});
  MixerAudioBackend audio;
  PlayParams p = Looping();
  p.Volume = 0.5f;
  p.SpatialBlend = 1;
  p.MaxDistance = 10;
  p.FollowObject = mine.Id();
  const VoiceId id = audio.Play(kOgg, p);
  // Half way out on the right: gain 0.5 × volume 0.5, left ear silent.
  auto mix = audio.AppliedMix(id);
  ASSERT_TRUE(mix.has_value());
  EXPECT_EQ(mix->Left, 0);
  EXPECT_EQ(mix->Right, 255);
  // 0.5 × 0.5 × 255 = 63.75, rounded to 64. Attenuation counts the other way: 0 is full volume and
  // 255 is silence.
  EXPECT_EQ(mix->Attenuation, 255 - 64);

  mine.GetNode().SetPosition({0, 0, -2.5f});  // behind: centred, gain 0.75
  audio.SetVolume(id, 7);                     // clamped to 1
  audio.SetVolume(id, std::numeric_limits<float>::quiet_NaN());  // ignored
  audio.Update(1.0f / 60);
  mix = audio.AppliedMix(id);
  EXPECT_EQ(mix->Left, 255);
  EXPECT_EQ(mix->Right, 255);
  // Distance 2.5 of 10 gives gain 0.75, and the volume is now 1: 0.75 × 255 = 191.25, rounded to
  // 191. The NaN must leave the clamped volume in place for this to hold.
  EXPECT_EQ(mix->Attenuation, 255 - 191);

  const VoiceId flat = audio.Play(kOgg, Looping());
  EXPECT_EQ(audio.AppliedMix(flat)->Attenuation, 0);
  audio.Stop(flat);
  EXPECT_FALSE(audio.AppliedMix(flat).has_value());
}

TEST_F(MixerAudioBackendTest, FilesThatCannotBePlayedAreNamedOnce) {
  TempDirectory files;
  const std::string missing = files.PathOf("Sounds/gone.ogg");
  const std::string text = files.Write("readme.mp3", "not audio at all");
  // Looks like Ogg Vorbis from its first page, but the stream stops there.
  const std::string damaged = files.Write("damaged.ogg", test::ReadBytes(kOgg, 300));
  MixerAudioBackend audio;
  // Each file is tried three times, and the missing one once more through Load, yet the counts
  // below allow a single log entry per path.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(audio.Play(missing, {}), kNoVoice);
    EXPECT_EQ(audio.Play(text, {}), kNoVoice);
    EXPECT_EQ(audio.Play(damaged, {}), kNoVoice);
  }
  EXPECT_FALSE(audio.Load(missing));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound \"" + missing + "\" cannot be played: no such file"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound \"" + text + "\" cannot be played: not an Ogg, MP3 or WAV file"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound \"" + damaged + "\" cannot be played: cannot decode it"));
  EXPECT_EQ(log.Count(missing), 1);
  EXPECT_EQ(log.Count(text), 1);
  EXPECT_EQ(log.Count(damaged), 1);
}

// Uses plain TEST instead of the fixture, so that the driver name set here is the one in force.
TEST(MixerDeviceTest, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_sound_card");
  LogCapture log;
  MixerAudioBackend audio;
  ASSERT_TRUE(audio.IsOpen());
  EXPECT_EQ(audio.Device().DriverName(), "dummy");
  // Exactly one entry, and at Info level: falling back is reported once and is not a warning.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "dummy audio driver"));
  EXPECT_NE(audio.Play(kOgg, {}), kNoVoice);
}

}  // namespace
}  // namespace crash
