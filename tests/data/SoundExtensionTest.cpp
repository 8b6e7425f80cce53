/*
 * Checks SoundExtension through a SoundService whose audio back end records requests, so the tests
 * read what was asked for instead of listening. A play request reaches the back end on a service
 * update, which is why the tests call Start() before they look for it. The tracked music belongs
 * to SoundExtension and not to one service, so the fixture clears it before each test. The volume
 * and mute tests compare the live sound group with the setting store and the settings file on
 * disk.
 */
#include "data/SoundExtension.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "data/GameServicesFixture.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundService.h"

namespace crash {
namespace {

// A file that cannot be opened gives an empty string, so a search for an expected entry then fails
// the test instead of throwing.
std::string ReadSettingsText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

/// The game's tables over the silent back end, whose record shows what reached the "device".
class SoundExtensionTest : public ::testing::Test {
 protected:
  SoundExtensionTest() {
    m_Services.LoadTables();
    StopMusicFromEarlierTests();
  }

  SoundService& Sound() { return m_Services.Framework->Sound(); }
  SettingStore& Settings() { return m_Services.Framework->Setting(); }
  // The cast is unchecked and holds only while GameServices builds its framework over the silent
  // back end.
  SilentAudioBackend& Backend() { return static_cast<SilentAudioBackend&>(m_Services.Framework->Audio()); }
  /// Lets the sound service start what was asked.
  void Start() { Sound().Update(0.0f); }

  // Returns copies in the order the back end recorded them, so index 0 is the earliest request of
  // that kind.
  std::vector<AudioRequest> Requests(AudioRequest::Kind kind) {
    std::vector<AudioRequest> found;
    for (const AudioRequest& r : Backend().Requests())
      if (r.What == kind) found.push_back(r);
    return found;
  }

  // MusicSerialId() takes no service, so the tracked id is shared by the whole process and
  // outlives the fixture whose test played it. Left in place, it would make the next test begin
  // with a track that its own service never started.
  void StopMusicFromEarlierTests() { SoundExtension::StopMusic(Sound()); }

  GameServices m_Services;
};

TEST_F(SoundExtensionTest, ANewTrackFadesInWhileTheTrackedOneFadesOut) {
  const std::optional<std::int32_t> first = SoundExtension::PlayMusic(Sound(), 2, nullptr);
  ASSERT_TRUE(first.has_value());
  Start();
  Sound().Update(2.0f);  // the first track has faded in fully
  const std::optional<std::int32_t> second = SoundExtension::PlayMusic(Sound(), 2, nullptr);
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(*first, *second);
  Start();
  EXPECT_EQ(SoundExtension::MusicSerialId(), second);

  const std::vector<AudioRequest> plays = Requests(AudioRequest::Kind::Play);
  ASSERT_EQ(plays.size(), 2u);
  for (const AudioRequest& play : plays) {
    EXPECT_TRUE(play.Path.ends_with("GameMain/Music/background.mp3")) << play.Path;
    EXPECT_FLOAT_EQ(play.Params.FadeInSeconds, 1.0f);
    EXPECT_TRUE(play.Params.Loop);
    EXPECT_EQ(play.Params.Priority, 64);
  }
  const std::vector<AudioRequest> stops = Requests(AudioRequest::Kind::Stop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].Voice, plays[0].Voice);
  EXPECT_FLOAT_EQ(stops[0].Value, 1.0f);
  EXPECT_TRUE(Sound().IsPlayingSound(*first)) << "the old track is still heard while it fades out";
  const SilentAudioBackend::Voice* old = Backend().FindVoice(plays[0].Voice);
  ASSERT_NE(old, nullptr);
  EXPECT_TRUE(old->FadingOut);
  // The rate is volume per second: from 1 to 0 over the requested 1 s gives -1. This relies on the
  // 2 s update above, which outlasts the 1 s fade-in, so the fade-out begins at full volume.
  EXPECT_FLOAT_EQ(old->FadeRate, -1.0f) << "from full volume to silence in one second";
  const SilentAudioBackend::Voice* now = Backend().FindVoice(plays[1].Voice);
  ASSERT_NE(now, nullptr);
  EXPECT_FALSE(now->FadingOut);
  EXPECT_GT(now->FadeRate, 0.0f);
}

TEST_F(SoundExtensionTest, StoppingWithNoTrackedMusicDoesNothing) {
  SoundExtension::StopMusic(Sound());
  EXPECT_TRUE(Requests(AudioRequest::Kind::Stop).empty());
  const std::optional<std::int32_t> track = SoundExtension::PlayMusic(Sound(), 1, nullptr);
  Start();
  SoundExtension::StopMusic(Sound());
  // The first stop clears the tracked id, so this one finds nothing to stop and the count stays at
  // one.
  SoundExtension::StopMusic(Sound());
  EXPECT_EQ(Requests(AudioRequest::Kind::Stop).size(), 1u);
  EXPECT_FALSE(SoundExtension::MusicSerialId().has_value());
  ASSERT_TRUE(track.has_value());
}

TEST_F(SoundExtensionTest, IdsWithoutARowPlayNothing) {
  EXPECT_FALSE(SoundExtension::PlaySound(Sound(), 999, nullptr, nullptr).has_value());
  EXPECT_FALSE(SoundExtension::PlayUISound(Sound(), 999, nullptr).has_value());
  const std::optional<std::int32_t> tracked = SoundExtension::PlayMusic(Sound(), 2, nullptr);
  EXPECT_FALSE(SoundExtension::PlayMusic(Sound(), 999, nullptr).has_value());
  EXPECT_FALSE(SoundExtension::MusicSerialId().has_value()) << "the unknown track still stopped the old one";
  // No update runs in this test, so zero also means that the stopped track left no load waiting.
  EXPECT_EQ(Sound().LoadingCount(), 0u);
  ASSERT_TRUE(tracked.has_value());
}

TEST_F(SoundExtensionTest, SoundsTakeTheirSettingsFromTheirRows) {
  ASSERT_TRUE(SoundExtension::PlaySound(Sound(), 5, nullptr, nullptr).has_value());  // chair_jet, volume 0.8
  ASSERT_TRUE(SoundExtension::PlayUISound(Sound(), 1, nullptr).has_value());         // ui_click, priority 30
  Start();
  // One update starts both, and they are recorded in the order they were asked for: index 0 is
  // sound 5, index 1 is UI sound 1.
  const std::vector<AudioRequest> plays = Requests(AudioRequest::Kind::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_NE(plays[0].Path.find("GameMain/Sounds/chair_jet.ogg"), std::string::npos);
  EXPECT_EQ(plays[0].Params.Priority, 40);
  EXPECT_FALSE(plays[0].Params.Loop);
  EXPECT_NE(plays[1].Path.find("GameMain/UI/UISounds/ui_click.ogg"), std::string::npos);
  EXPECT_EQ(plays[1].Params.Priority, 30);
}

TEST_F(SoundExtensionTest, AVolumeChangeIsStoredAndSavedAtOnce) {
  SoundExtension::SetVolume(Sound(), "Music", 0.0f);
  EXPECT_FLOAT_EQ(SoundExtension::GetVolume(Sound(), "Music"), 0.0f);
  // The default of -1 tells a missing key apart from a stored volume of 0.
  EXPECT_FLOAT_EQ(Settings().GetFloat("Setting.MusicVolume", -1.0f), 0.0f);
  EXPECT_NE(ReadSettingsText(m_Services.SettingsFile()).find("\"Setting.MusicVolume\": 0"), std::string::npos);
  EXPECT_FALSE(Settings().HasUnsavedChanges());
}

TEST_F(SoundExtensionTest, ARideVolumeIsNeverStoredAndGivesThePlayersVolumeBack) {
  SoundExtension::SetVolume(Sound(), "Sound", 0.8f);
  // Shown twice before a hide (a restart): the player's volume is the one from before the first.
  SoundExtension::SetRideVolume(Sound(), "Sound", 0.5f);
  SoundExtension::SetRideVolume(Sound(), "Sound", 0.5f);
  EXPECT_FLOAT_EQ(SoundExtension::GetVolume(Sound(), "Sound"), 0.5f);
  EXPECT_FLOAT_EQ(Settings().GetFloat("Setting.SoundVolume", -1.0f), 0.8f);
  EXPECT_NE(ReadSettingsText(m_Services.SettingsFile()).find("\"Setting.SoundVolume\": 0.8"), std::string::npos);

  SoundExtension::RestorePlayerVolume(Sound(), "Sound");
  // Had the second ride call taken the current 0.5 as the player's volume, this would read 0.5
  // instead of 0.8.
  EXPECT_FLOAT_EQ(SoundExtension::GetVolume(Sound(), "Sound"), 0.8f);
  SoundExtension::SetVolume(Sound(), "Sound", 0.3f);
  // The first restore used up the remembered 0.8, so this one must leave the new 0.3 in place.
  SoundExtension::RestorePlayerVolume(Sound(), "Sound");
  EXPECT_FLOAT_EQ(SoundExtension::GetVolume(Sound(), "Sound"), 0.3f) << "nothing to give back twice";
}

TEST_F(SoundExtensionTest, MutingWithoutSavingLeavesTheStoredSettingAlone) {
  SoundExtension::Mute(Sound(), "Sound", true, false);
  EXPECT_TRUE(SoundExtension::IsMuted(Sound(), "Sound"));
  EXPECT_FALSE(Settings().Has("Setting.SoundMuted"));
  // The file does not exist until something saves, so its absence shows that the unsaved mute
  // wrote nothing at all.
  EXPECT_FALSE(std::filesystem::exists(m_Services.SettingsFile()));

  SoundExtension::Mute(Sound(), "UISound", true, true);
  EXPECT_TRUE(Settings().GetBool("Setting.UISoundMuted"));
  EXPECT_NE(ReadSettingsText(m_Services.SettingsFile()).find("\"Setting.UISoundMuted\": true"), std::string::npos);
}

TEST_F(SoundExtensionTest, AGroupThatDoesNotExistIsMutedSilentAndUnchangeable) {
  for (const char* group : {"", "Voice"}) {
    EXPECT_TRUE(SoundExtension::IsMuted(Sound(), group)) << group;
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(Sound(), group), 0.0f) << group;
    SoundExtension::Mute(Sound(), group, false, true);
    SoundExtension::SetVolume(Sound(), group, 0.5f);
  }
  // Both calls above would normally store a setting, so a count of zero shows that a missing group
  // is rejected before anything is written.
  EXPECT_EQ(Settings().Count(), 0);
  EXPECT_FALSE(std::filesystem::exists(m_Services.SettingsFile()));
}

}  // namespace
}  // namespace crash
