/*
 * Drives SilentAudioBackend with simulated time and checks the life of its voices: playing,
 * looping, fading, pausing, giving way by priority, following an object and being recorded. A test
 * starts voices with Play, lets Run feed Update in steps of a sixtieth of a second, and then reads
 * Level or FindVoice, so no real clock is involved. An id outlives its voice: once the voice has
 * ended FindVoice returns null and the id no longer has any effect. Clip lengths are read from the
 * game's sound files, and the timings in the tests are chosen around them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Log.h"
#include "support/TempDirectory.h"
#include "support/TestFiles.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

constexpr float kFrame = 1.0f / 60;

const std::string kChime = test::GameAsset("Sounds/checkpoint.ogg");  // 1.25 s
const std::string kBlast = test::GameAsset("Sounds/explosion.ogg");   // 2.0 s
const std::string kMusic = test::GameAsset("Music/background.mp3");   // 16.0 s

PlayParams Looping() {
  PlayParams p;
  p.Loop = true;
  return p;
}

class SilentAudioBackendTest : public ::testing::Test {
 protected:
  void Run(float seconds) {
    // Rounding gives the intended number of frames even if the float division lands just below it:
    // 0.5 s must be 30 updates, not 29.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) audio.Update(kFrame);
  }
  float Level(VoiceId id) const {
    const SilentAudioBackend::Voice* v = audio.FindVoice(id);
    // -1 is no possible level, so a voice that has unexpectedly ended fails the comparison instead
    // of passing as silent.
    return v ? v->Level() : -1;
  }
  SilentAudioBackend audio;
};

TEST_F(SilentAudioBackendTest, NonLoopingVoiceEndsAfterItsClip) {
  const VoiceId mp3 = audio.Play(kMusic, {});
  const VoiceId ogg = audio.Play(kChime, {});
  ASSERT_NE(ogg, kNoVoice);
  EXPECT_NEAR(audio.FindVoice(ogg)->ClipSeconds, 1.25f, 0.01f);
  EXPECT_NEAR(audio.FindVoice(mp3)->ClipSeconds, 16.0f, 0.01f);
  // The two runs stop at 1.2 s and 1.3 s, on either side of the clip's 1.25 s.
  Run(1.2f);
  EXPECT_TRUE(audio.IsPlaying(ogg));
  Run(0.1f);
  EXPECT_FALSE(audio.IsPlaying(ogg));
  // An ended voice is removed, not kept in a stopped state.
  EXPECT_EQ(audio.FindVoice(ogg), nullptr);
  EXPECT_TRUE(audio.IsPlaying(mp3));
}

TEST_F(SilentAudioBackendTest, LoopingVoiceOutlivesManyClipLengths) {
  const VoiceId id = audio.Play(kChime, Looping());
  Run(10);
  EXPECT_TRUE(audio.IsPlaying(id));
  // Played time goes on counting over the eight rounds of the 1.25 s clip and does not start again
  // with each one.
  EXPECT_NEAR(audio.FindVoice(id)->PlayedSeconds, 10, 0.02);
}

TEST_F(SilentAudioBackendTest, FadeInRisesToTheVolumeOverItsTime) {
  PlayParams p = Looping();
  p.Volume = 0.8f;
  p.FadeInSeconds = 1;
  const VoiceId id = audio.Play(kChime, p);
  EXPECT_FLOAT_EQ(Level(id), 0);
  Run(0.5f);
  // Half of the fade times the volume: 0.5 * 0.8 = 0.4.
  EXPECT_NEAR(Level(id), 0.4f, 0.01f);
  Run(0.5f);
  EXPECT_NEAR(Level(id), 0.8f, 1e-5f);
  // Running on past the fade shows that the level stays at the volume and does not keep rising.
  Run(1);
  EXPECT_NEAR(Level(id), 0.8f, 1e-5f);
}

TEST_F(SilentAudioBackendTest, FadeOutReachesSilenceAndEndsTheVoice) {
  const VoiceId id = audio.Play(kChime, Looping());
  audio.Stop(id, 1);
  EXPECT_TRUE(audio.IsPlaying(id));  // still sounding while it fades
  Run(0.5f);
  EXPECT_NEAR(Level(id), 0.5f, 0.01f);
  // 0.49 s rounds to 29 updates, which makes 59 with the 30 before, one short of the full second.
  // The next three carry the fade past its end.
  Run(0.49f);
  EXPECT_TRUE(audio.IsPlaying(id));
  Run(0.05f);
  EXPECT_FALSE(audio.IsPlaying(id));
  EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(SilentAudioBackendTest, StopDuringFadeInFadesFromWhereItIs) {
  PlayParams p = Looping();
  p.FadeInSeconds = 1;
  const VoiceId id = audio.Play(kChime, p);
  Run(0.5f);
  audio.Stop(id, 1);
  Run(0.5f);
  // The fade-in had reached 0.5 when Stop came, and half of the fade-out takes half of that: 0.25.
  // Starting again from full volume would give 0.5 and be heard as a jump.
  EXPECT_NEAR(Level(id), 0.25f, 0.01f);
  Run(0.55f);
  EXPECT_FALSE(audio.IsPlaying(id));
}

TEST_F(SilentAudioBackendTest, OverlappingTracksCrossFade) {
  // One track fades out while the next fades in over the same second.
  PlayParams p = Looping();
  p.FadeInSeconds = 1;
  const VoiceId first = audio.Play(kMusic, p);
  Run(2);
  audio.Stop(first, 1);
  // The same file can sound twice at once, since each Play gets a voice of its own.
  const VoiceId second = audio.Play(kMusic, p);
  Run(0.5f);
  EXPECT_NEAR(Level(first), 0.5f, 0.01f);
  EXPECT_NEAR(Level(second), 0.5f, 0.01f);
  Run(0.6f);
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_NEAR(Level(second), 1, 1e-5f);
}

TEST_F(SilentAudioBackendTest, StopWithoutFadeOrOfAPausedVoiceEndsAtOnce) {
  const VoiceId cut = audio.Play(kChime, Looping());
  const VoiceId paused = audio.Play(kChime, Looping());
  audio.Pause(paused);
  audio.Stop(cut);
  // The two seconds are ignored: a paused voice makes no sound to fade, and its fade would stand
  // still for as long as the pause lasts.
  audio.Stop(paused, 2);
  EXPECT_FALSE(audio.IsPlaying(cut));
  // False because the voice is gone, not because it was resumed.
  EXPECT_FALSE(audio.IsPaused(paused));
  EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(SilentAudioBackendTest, PauseHoldsTheClipAndTheFade) {
  PlayParams p;
  p.FadeInSeconds = 1;
  const VoiceId id = audio.Play(kChime, p);
  Run(0.5f);
  audio.Pause(id);
  EXPECT_FALSE(audio.IsPlaying(id));
  EXPECT_TRUE(audio.IsPaused(id));
  Run(5);  // far past the clip's end
  // The voice must still exist, because the time spent paused does not count towards its end.
  ASSERT_NE(audio.FindVoice(id), nullptr);
  EXPECT_NEAR(audio.FindVoice(id)->PlayedSeconds, 0.5, 0.01);
  EXPECT_NEAR(Level(id), 0.5f, 0.01f);
  audio.Resume(id);
  EXPECT_TRUE(audio.IsPlaying(id));
  // 0.5 s before the pause and 0.7 s after make 1.2 s, just short of the clip's 1.25 s. The next
  // 0.1 s ends it.
  Run(0.7f);
  EXPECT_TRUE(audio.IsPlaying(id));
  Run(0.1f);
  EXPECT_FALSE(audio.IsPlaying(id));
}

TEST_F(SilentAudioBackendTest, PausedOutputHoldsEveryVoiceAndKeepsOwnPausesAfter) {
  const VoiceId running = audio.Play(kChime, {});
  const VoiceId paused = audio.Play(kChime, {});
  Run(0.5f);
  audio.Pause(paused);
  audio.SetOutputPaused(true);
  // A voice can be started while the output is held. It gets a valid id and waits at its
  // beginning.
  const VoiceId startedMeanwhile = audio.Play(kChime, {});
  Run(5);  // far past the clip's end
  // IsPaused does not tell a voice's own pause from the held output. The difference shows only
  // when the output is released.
  for (VoiceId id : {running, paused, startedMeanwhile}) {
    EXPECT_TRUE(audio.IsPaused(id));
    EXPECT_FALSE(audio.IsPlaying(id));
  }
  EXPECT_NEAR(audio.FindVoice(running)->PlayedSeconds, 0.5, 0.01);
  EXPECT_NEAR(audio.FindVoice(startedMeanwhile)->PlayedSeconds, 0, 0.01);
  audio.SetOutputPaused(false);
  EXPECT_TRUE(audio.IsPlaying(running));
  EXPECT_TRUE(audio.IsPlaying(startedMeanwhile));
  EXPECT_TRUE(audio.IsPaused(paused)) << "paused on its own before, it stays paused";
  // 0.5 s before the hold and 0.8 s after it pass the 1.25 s of the clip.
  Run(0.8f);
  EXPECT_FALSE(audio.IsPlaying(running)) << "the clip went on from where it was held";
}

TEST_F(SilentAudioBackendTest, SetVolumeTakesEffectAtOnceEvenWhileFading) {
  PlayParams p = Looping();
  p.FadeInSeconds = 1;
  const VoiceId id = audio.Play(kChime, p);
  Run(0.5f);
  audio.SetVolume(id, 0.5f);
  // The level is the fade times the volume, here 0.5 * 0.5. SetVolume changes only the second
  // factor and leaves the fade running.
  EXPECT_NEAR(Level(id), 0.25f, 0.01f);
  audio.SetVolume(id, 4);
  EXPECT_NEAR(Level(id), 0.5f, 0.01f);  // clamped to 1
  audio.SetVolume(id, std::numeric_limits<float>::quiet_NaN());
  EXPECT_NEAR(Level(id), 0.5f, 0.01f);  // ignored
}

// Values out of range are replaced, not refused: the voice still starts. A negative volume becomes
// 0, an infinite blend becomes 0, a negative fade time means no fade, and a position with one bad
// coordinate is replaced as a whole.
TEST_F(SilentAudioBackendTest, PlayParamsAreSanitised) {
  PlayParams p;
  p.Volume = -2;
  p.SpatialBlend = std::numeric_limits<float>::infinity();
  p.FadeInSeconds = -1;
  p.Position = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
  const VoiceId id = audio.Play(kChime, p);
  const SilentAudioBackend::Voice* v = audio.FindVoice(id);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Params.Volume, 0);
  EXPECT_EQ(v->Params.SpatialBlend, 0);
  EXPECT_EQ(v->FadeLevel, 1);
  EXPECT_EQ(v->Position, Vec3{});
  EXPECT_EQ(audio.Requests().back().Params.Volume, -2);  // recorded as asked
}

TEST_F(SilentAudioBackendTest, BusyChannelsGiveWayByPriority) {
  // A backend of its own with two channels, so that the third voice already has to compete. The
  // voices loop, so none frees a channel by ending.
  SilentAudioBackend two(2);
  auto play = [&](int priority) {
    PlayParams p = Looping();
    p.Priority = priority;
    return two.Play(kChime, p);
  };
  const VoiceId low = play(10);
  const VoiceId high = play(50);
  EXPECT_EQ(play(5), kNoVoice);  // less important than both: not played
  EXPECT_EQ(play(10), kNoVoice);  // a tie keeps the voice that is playing
  // 30 beats the lowest playing priority, 10, and takes over that voice's channel.
  const VoiceId middle = play(30);
  EXPECT_NE(middle, kNoVoice);
  EXPECT_FALSE(two.IsPlaying(low));
  EXPECT_TRUE(two.IsPlaying(high));

  two.Stop(high, 1);  // fading out: first to go, even for a less important voice
  // The playing voices have priorities 50 and 30, both above 1. The newcomer gets in only because
  // the voice with 50 is fading out.
  const VoiceId late = play(1);
  EXPECT_NE(late, kNoVoice);
  EXPECT_FALSE(two.IsPlaying(high));
  EXPECT_TRUE(two.IsPlaying(middle));
}

TEST_F(SilentAudioBackendTest, EndedIdsStayDead) {
  const VoiceId old = audio.Play(kChime, {});
  // Longer than the clip, so the first voice has ended by itself.
  Run(2);
  const VoiceId fresh = audio.Play(kChime, Looping());
  // If ids were reused, the late calls on the old one below would hit the new voice.
  EXPECT_NE(old, fresh);
  audio.Stop(old);
  audio.Pause(old);
  audio.SetVolume(old, 0);
  EXPECT_TRUE(audio.IsPlaying(fresh));
  EXPECT_FLOAT_EQ(Level(fresh), 1);
}

TEST_F(SilentAudioBackendTest, StopAllFadesEveryVoice) {
  const VoiceId a = audio.Play(kChime, Looping());
  const VoiceId b = audio.Play(kBlast, Looping());
  audio.StopAll(0.5f);
  // Halfway through the fade. Both voices are equally loud although their clips differ in length.
  Run(0.25f);
  EXPECT_NEAR(Level(a), 0.5f, 0.02f);
  EXPECT_NEAR(Level(b), 0.5f, 0.02f);
  Run(0.3f);
  EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(SilentAudioBackendTest, PositionedVoiceFollowsItsObjectForTheListener) {
  World world;
  SceneObject& bike = world.CreateObject("Bike");
  bike.GetNode().SetPosition({0, 0, 10});
  PlayParams p = Looping();
  p.SpatialBlend = 1;
  p.MaxDistance = 20;
  // The object is given by id, not by pointer, so the voice can go on after the object has been
  // destroyed.
  p.FollowObject = bike.Id();
  const VoiceId id = audio.Play(kChime, p);
  // With a maximum distance of 20, an object 10 away gives 1 - 10 / 20 = 0.5. No Update has run
  // yet, so Play itself must work out the position.
  EXPECT_NEAR(Level(id), 0.5f, 1e-4f);  // placed before it is first heard

  bike.GetNode().SetPosition({5, 0, 0});
  audio.Update(kFrame);
  // Now 5 away: 1 - 5 / 20 = 0.75. The object is on the positive x side of a listener who has not
  // been turned, which is fully right.
  EXPECT_NEAR(audio.FindVoice(id)->Mix.Gain, 0.75f, 1e-4f);
  EXPECT_NEAR(audio.FindVoice(id)->Mix.Pan, 1, 1e-4f);

  audio.SetListener({{0, 0, 0}, Quat::Euler(0, 180, 0)});  // turned round: now on the left
  audio.Update(kFrame);
  EXPECT_NEAR(audio.FindVoice(id)->Mix.Pan, -1, 1e-4f);

  world.Destroy(bike);
  // The frame completes the destruction before the backend next looks for the object.
  world.Frame(kFrame);
  audio.Update(kFrame);
  ASSERT_TRUE(audio.IsPlaying(id));  // the sound outlives its object where it was last heard
  EXPECT_EQ(audio.FindVoice(id)->Position, (Vec3{5, 0, 0}));
}

TEST_F(SilentAudioBackendTest, FileThatCannotBePlayedIsNamedOnceAndPlaysNothing) {
  TempDirectory files;
  const std::string missing = files.PathOf("Sounds/nothing_here.ogg");
  const std::string text = files.Write("not_a_sound.ogg", "just text");
  LogCapture log;
  // Load and Play share the memory of what was reported, so together they leave one warning for
  // this path.
  EXPECT_FALSE(audio.Load(missing));
  EXPECT_EQ(audio.Play(missing, {}), kNoVoice);
  EXPECT_EQ(audio.Play(text, {}), kNoVoice);
  EXPECT_EQ(audio.Play(text, {}), kNoVoice);
  EXPECT_TRUE(audio.Voices().empty());
  // Counts the messages that contain the path, so a repeat in other words would be noticed too.
  EXPECT_EQ(log.Count(missing), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound \"" + missing + "\" cannot be played: no such file"));
  EXPECT_EQ(log.Count(text), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not an Ogg, MP3 or WAV file"));
}

TEST_F(SilentAudioBackendTest, ClipWithoutALengthPlaysForTheNominalTime) {
  TempDirectory files;
  // A Vorbis stream whose last page lost its last byte: recognised, but its length is unknown.
  std::vector<std::uint8_t> bytes = test::ReadBytes(kChime);
  // One missing byte is enough: the last page no longer ends where the file ends.
  bytes.pop_back();
  const std::string cut = files.Write("cut.ogg", bytes);
  const VoiceId id = audio.Play(cut, {});
  ASSERT_NE(id, kNoVoice);
  EXPECT_EQ(audio.FindVoice(id)->ClipSeconds, SilentAudioBackend::kNominalClipSeconds);
  // Stops 0.1 s before the nominal time and then passes it by 0.1 s, so the voice has to end close
  // to that time.
  Run(SilentAudioBackend::kNominalClipSeconds - 0.1f);
  EXPECT_TRUE(audio.IsPlaying(id));
  Run(0.2f);
  EXPECT_FALSE(audio.IsPlaying(id));
}

TEST_F(SilentAudioBackendTest, RequestsAreRecordedInOrder) {
  PlayParams p;
  p.Priority = 64;
  p.Loop = true;
  p.FadeInSeconds = 1;
  const VoiceId id = audio.Play(kMusic, p);
  audio.SetVolume(id, 0.3f);
  audio.Stop(id, 1);
  // Entries keep the order of the calls. Value holds the new volume for SetVolume and the fade
  // time for Stop.
  const auto& r = audio.Requests();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].What, AudioRequest::Kind::Play);
  EXPECT_EQ(r[0].Path, kMusic);
  EXPECT_EQ(r[0].Voice, id);
  EXPECT_EQ(r[0].Params.Priority, 64);
  EXPECT_TRUE(r[0].Params.Loop);
  EXPECT_EQ(r[0].Params.FadeInSeconds, 1);
  EXPECT_EQ(r[1].What, AudioRequest::Kind::SetVolume);
  EXPECT_FLOAT_EQ(r[1].Value, 0.3f);
  EXPECT_EQ(r[2].What, AudioRequest::Kind::Stop);
  EXPECT_EQ(r[2].Voice, id);
  EXPECT_EQ(r[2].Value, 1);
}

TEST_F(SilentAudioBackendTest, AnEndlessRunKeepsOnlyItsLatestRequestsAndLiveVoices) {
  const std::size_t cap = SilentAudioBackend::kRecordedRequests;
  VoiceId last = kNoVoice;
  // Each round records a play and a stop, so six times the cap is requested and the oldest entries
  // have to be dropped.
  for (std::size_t i = 0; i < 3 * cap; ++i) {
    last = audio.Play(kChime, {});
    audio.Stop(last);
  }
  EXPECT_EQ(audio.Requests().size(), cap);
  EXPECT_EQ(audio.Requests().back().What, AudioRequest::Kind::Stop);
  EXPECT_EQ(audio.Requests().back().Voice, last);
  // The last entry is the final stop at cap - 1, so the play that belongs to it is one before, at
  // cap - 2.
  const AudioRequest& play = audio.Requests()[cap - 2];
  EXPECT_EQ(play.What, AudioRequest::Kind::Play);
  EXPECT_EQ(play.Voice, last) << "a play records the voice it started";
  // Stopping without a fade removes each voice at once, so the list of voices does not grow
  // either.
  EXPECT_TRUE(audio.Voices().empty());
}

}  // namespace
}  // namespace crash
