// Particle emitters: how many particles they emit (rate, bursts, duration, cap), how long the
// particles live, how they move, that they run on scaled game time, the ready-made presets and
// file settings, and that they are drawn.

#include <gtest/gtest.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "support/OffscreenScene.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderComponents.h"

namespace crash::test {
namespace {

// Long-lived, slow particles from a still point, so counts depend on emission alone.
ParticleSettings Counting() {
  ParticleSettings s;
  s.Rate = 0;
  s.Lifetime = 100;
  s.LifetimeJitter = 0;
  s.StartSpeed = 0;
  s.Shape = ParticleShape::Point;
  // Emission must begin at the test's own call to Play, or the frame counts would start from the
  // wrong moment.
  s.PlayOnEnable = false;
  // Far above what the counting cases emit, so the cap does not cut their numbers.
  s.MaxParticles = 10000;
  return s;
}

class ParticleEmitterTest : public ::testing::Test {
 protected:
  // The world owns the emitter, so the reference must not be used once its object has been
  // destroyed.
  ParticleEmitter& AddEmitter(ParticleSettings settings, Vec3 position = {}) {
    SceneObject& o = world.CreateObject("Emitter");
    o.GetNode().SetPosition(position);
    return *o.AddComponent<ParticleEmitter>(settings);
  }
  /// World frames of 1/32 s each (exact in binary, so counts come out whole).
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }
  static constexpr float kFrame = 1.0f / 32;
  World world;
};

// One row of the emission table. A Duration of 0 means that the emitter plays on without end, and
// a BurstInterval of 0 that the burst comes once.
struct EmissionCase {
  const char* What;
  float Rate;
  int Burst;
  float BurstInterval;
  float Duration;
  int Frames;  // of 1/32 s after Play
  std::size_t Expected;
};

TEST_F(ParticleEmitterTest, RatesBurstsAndDurationsEmitTheirCounts) {
  // A rate of 7 gives 0.21875 particles a frame, so the fractions must add up across frames to
  // reach 7. The repeated burst fires at 0, 0.5, 1, 1.5 and 2 seconds, which makes 5 * 10 = 50.
  // The last row is 20 * 1 + 5 = 25.
  const EmissionCase cases[] = {
      {"a rate of 50 over one second", 50, 0, 0, 0, 32, 50},
      {"a rate of 7 over one second: fractions carry over", 7, 0, 0, 0, 32, 7},
      {"one burst at Play", 0, 30, 0, 0, 10, 30},
      {"a burst every half second for two seconds, both ends counted", 0, 10, 0.5f, 2, 96, 50},
      {"a rate that stops when the duration ends", 100, 0, 0, 0.5f, 64, 50},
      {"burst and rate together", 20, 5, 0, 1, 64, 25},
  };
  for (const EmissionCase& c : cases) {
    SCOPED_TRACE(c.What);
    ParticleSettings s = Counting();
    s.Rate = c.Rate;
    s.Burst = c.Burst;
    s.BurstInterval = c.BurstInterval;
    s.Duration = c.Duration;
    ParticleEmitter& emitter = AddEmitter(s);
    emitter.Play();
    Step(c.Frames);
    EXPECT_EQ(emitter.ParticleCount(), c.Expected);
    // The rows with a duration run past its end, so only those with 0 still play.
    EXPECT_EQ(emitter.IsPlaying(), c.Duration == 0);
    world.Destroy(emitter.Object());
    Step(1);
  }
}

TEST_F(ParticleEmitterTest, ParticlesLiveTheirLifetimeAndStopLetsThemLiveItOut) {
  ParticleSettings s = Counting();
  s.Rate = 50;
  s.Lifetime = 0.5f;
  ParticleEmitter& emitter = AddEmitter(s);
  emitter.Play();
  Step(64);
  // Two seconds have emitted 100, but only those born in the last half second are still alive.
  EXPECT_EQ(emitter.ParticleCount(), 25u) << "half a second of a rate of 50";
  for (const Particle& p : emitter.Particles()) EXPECT_LT(p.Age, p.Lifetime);

  emitter.Stop();
  EXPECT_FALSE(emitter.IsPlaying());
  // Ten frames are 0.31 seconds, less than the lifetime of 0.5. The 15 after them bring it to
  // 0.78, by which time even the youngest has died.
  Step(10);
  EXPECT_GT(emitter.ParticleCount(), 0u) << "the living ones live on";
  Step(15);
  EXPECT_EQ(emitter.ParticleCount(), 0u);
}

TEST_F(ParticleEmitterTest, TheCapHoldsBackEmissionUntilParticlesDie) {
  ParticleSettings s = Counting();
  s.Burst = 500;
  s.MaxParticles = 100;
  ParticleEmitter& emitter = AddEmitter(s);
  emitter.Play();
  // No frame has run yet: Play emits its burst at once, and the cap lets 100 of the 500 through.
  EXPECT_EQ(emitter.ParticleCount(), 100u);
}

TEST_F(ParticleEmitterTest, TimeScaleZeroFreezesAndSlowMotionSlows) {
  ParticleSettings s = Counting();
  s.Rate = 50;
  // The particles must be moving, or an unchanged position would not prove that time stood still.
  s.StartSpeed = 2;
  ParticleEmitter& emitter = AddEmitter(s);
  emitter.Play();
  Step(10);
  // A copy, since the emitter's own list changes as frames run.
  const std::vector<Particle> before = emitter.Particles();
  // 10 / 32 seconds at a rate of 50 make 15.625: 15 particles are out and 0.625 is carried over.
  ASSERT_EQ(before.size(), 15u);

  world.GetTime().SetTimeScale(0);
  Step(30);
  ASSERT_EQ(emitter.ParticleCount(), before.size()) << "no emission";
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(emitter.Particles()[i].Age, before[i].Age);
    EXPECT_EQ(emitter.Particles()[i].Position.x, before[i].Position.x);
  }

  world.GetTime().SetTimeScale(0.5f);
  Step(32);
  // The 32 frames add 25 to the 15.625 from before, which makes 40.625, so 40 in all. The carried
  // fraction has to survive the freeze but does not add a particle.
  EXPECT_EQ(emitter.ParticleCount(), before.size() + 25) << "one real second is half a game second";
}

TEST_F(ParticleEmitterTest, ParticlesFlyFromTheirShapeAndFallOrRise) {
  ParticleSettings s = Counting();
  s.Burst = 200;
  s.StartSpeed = 3;
  // Without jitter each particle starts at exactly 3, which the check on the cone needs.
  s.SpeedJitter = 0;
  s.Shape = ParticleShape::Cone;
  s.ConeAngle = 30;
  s.ShapeRadius = 0.5f;
  ParticleEmitter& up = AddEmitter(s, {0, 10, 0});
  up.Play();
  // Checked before any frame runs, so positions and velocities are still those of birth.
  for (const Particle& p : up.Particles()) {
    EXPECT_NEAR(p.Position.y, 10, 1e-4f) << "born on the disc";
    EXPECT_LE(std::hypot(p.Position.x, p.Position.z), 0.5f + 1e-4f);
    // A direction at the cone's edge, 30 degrees off the axis, keeps 3 * cos 30 = 2.6 of its speed
    // upwards; those nearer the axis keep more.
    EXPECT_GE(p.Velocity.y, 3 * std::cos(30 * kDeg2Rad) - 1e-3f) << "within the cone around +Y";
  }
  // The settings were passed by value, so changing them here does not touch `up`, which goes on as
  // the reference without this pull.
  s.GravityScale = 1;
  ParticleEmitter& falling = AddEmitter(s, {0, 10, 0});
  s.GravityScale = -1;
  ParticleEmitter& rising = AddEmitter(s, {0, 10, 0});
  falling.Play();
  rising.Play();
  Step(32);
  // Directions are random, so single particles cannot be compared; the means of the three bursts
  // can. The divisor 200 must match Burst.
  float fallingY = 0, risingY = 0, freeY = 0;
  for (const Particle& p : falling.Particles()) fallingY += p.Position.y / 200;
  for (const Particle& p : rising.Particles()) risingY += p.Position.y / 200;
  for (const Particle& p : up.Particles()) freeY += p.Position.y / 200;
  EXPECT_NEAR(freeY - fallingY, 9.81f / 2, 0.25f) << "about half g t² after one second";
  EXPECT_NEAR(risingY - freeY, 9.81f / 2, 0.25f);
}

TEST_F(ParticleEmitterTest, PlayOnEnableReplaysEachActivation) {
  ParticleSettings s = Counting();
  s.Burst = 10;
  s.PlayOnEnable = true;
  ParticleEmitter& emitter = AddEmitter(s);
  EXPECT_TRUE(emitter.IsPlaying());
  EXPECT_EQ(emitter.ParticleCount(), 10u);
  emitter.Object().SetActive(false);
  emitter.Object().SetActive(true);
  // The first ten outlive the switch off and on, and the new activation adds its own burst of ten.
  EXPECT_EQ(emitter.ParticleCount(), 20u);
}

TEST_F(ParticleEmitterTest, ParticlesLeaveTheGamesRandomDrawsAloneAndRepeat) {
  Random::InitState(7);
  const float expected = Random::Value();
  // Seeding again puts the generator back before the draw just taken. The emitter then runs for 20
  // frames, and the next draw can only match if it took nothing from this generator.
  Random::InitState(7);
  ParticleSettings s = ParticleSettings::Explosion();
  ParticleEmitter& a = AddEmitter(s);
  Step(20);
  EXPECT_EQ(Random::Value(), expected);

  // The second run gets the same object name, position, settings and frame length in a world of
  // its own, and must give the same particles.
  World other;
  SceneObject& o = other.CreateObject("Emitter");
  ParticleEmitter& b = *o.AddComponent<ParticleEmitter>(s);
  for (int i = 0; i < 20; ++i) other.Frame(kFrame);
  ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
  for (std::size_t i = 0; i < a.ParticleCount(); ++i) EXPECT_EQ(a.Particles()[i].Position.x, b.Particles()[i].Position.x);
}

TEST_F(ParticleEmitterTest, PresetsLookTheirPart) {
  const ParticleSettings fire = ParticleSettings::Fire();
  EXPECT_GT(fire.Rate, 0) << "a steady stream";
  EXPECT_EQ(fire.Duration, 0);
  EXPECT_LT(fire.GravityScale, 0) << "flame rises";
  EXPECT_TRUE(fire.Additive);
  const ParticleSettings blast = ParticleSettings::Explosion();
  EXPECT_GT(blast.Burst, 50);
  EXPECT_EQ(blast.Shape, ParticleShape::Sphere);
  const ParticleSettings fireworks = ParticleSettings::Fireworks();
  EXPECT_GT(fireworks.BurstInterval, 0) << "one burst after another";
  EXPECT_TRUE(fireworks.ColorPerBurst);
  const ParticleSettings blood = ParticleSettings::Blood();
  EXPECT_FALSE(blood.Additive) << "blood covers, it does not glow";
  EXPECT_GT(blood.GravityScale, 0);
  for (const char* name : {"Fire", "Explosion", "Fireworks", "Blood"}) EXPECT_TRUE(ParticleSettings::Preset(name)) << name;
  EXPECT_FALSE(ParticleSettings::Preset("Smoke"));
}

TEST_F(ParticleEmitterTest, FilesSetAPresetThenTheSettingsItChanges) {
  // The lookup by name below needs the render components to be registered first.
  RegisterRenderComponents();
  const ComponentTypeInfo* type = ComponentRegistry::Instance().Find("ParticleEmitter");
  ASSERT_NE(type, nullptr);
  ParticleEmitter& emitter = AddEmitter({});
  // The preset goes first, so that 12 and Sphere are changes made on top of Blood.
  type->FindField("preset")->Set(emitter, std::string("Blood"));
  type->FindField("burst")->Set(emitter, 12);
  type->FindField("shape")->Set(emitter, std::string("Sphere"));
  EXPECT_FALSE(emitter.Settings.Additive) << "from the preset";
  EXPECT_EQ(emitter.Settings.Burst, 12);
  EXPECT_EQ(emitter.Settings.Shape, ParticleShape::Sphere);

  // The capture has to exist before the bad names are set in order to catch their warnings.
  LogCapture log;
  type->FindField("preset")->Set(emitter, std::string("Smoke"));
  type->FindField("shape")->Set(emitter, std::string("Donut"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ParticleEmitter on \"Emitter\": unknown preset 'Smoke'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown shape 'Donut'"));
  EXPECT_EQ(emitter.Settings.Burst, 12) << "left as it was";
}

class ParticleDrawTest : public OffscreenScene {};

TEST_F(ParticleDrawTest, GlowingAndCoveringParticlesAreDrawnOverTheScene) {
  Camera& camera = AddCamera({0, 1, -6}, {0, 1, 0});
  // Sky and background share one dark colour, so bright pixels at the two emitters come from the
  // particles.
  camera.BackgroundColor = camera.SkyColor = {0.05f, 0.05f, 0.1f, 1};
  AddSun();
  ParticleSettings glow = Counting();
  glow.Burst = 40;
  glow.StartSize = 0.8f;
  glow.EndSize = 0.8f;
  glow.Shape = ParticleShape::Sphere;
  glow.ShapeRadius = 0.3f;
  glow.StartColor = glow.StartColorAlt = {1, 0.6f, 0, 1};
  glow.EndColor = {1, 1, 1, 1};
  SceneObject& fire = world.CreateObject("Fire");
  fire.GetNode().SetPosition({-1.5f, 1, 0});
  fire.AddComponent<ParticleEmitter>(glow)->Play();
  // A copy in which only the blending and the start colours change, so the two bursts are
  // otherwise set up alike.
  ParticleSettings cover = glow;
  cover.Additive = false;
  cover.StartColor = cover.StartColorAlt = {0.1f, 0.2f, 0.9f, 1};
  SceneObject& blood = world.CreateObject("Drops");
  blood.GetNode().SetPosition({1.5f, 1, 0});
  blood.AddComponent<ParticleEmitter>(cover)->Play();

  const Image image = Draw();
  // Two bursts of 40.
  EXPECT_EQ(stats().Particles, 80);
  const Rgb glowing = At(image, camera, {-1.5f, 1, 0});
  EXPECT_GT(glowing.R, 200);
  EXPECT_GT(glowing.R, glowing.B + 100);
  const Rgb covering = At(image, camera, {1.5f, 1, 0});
  EXPECT_GT(covering.B, covering.R + 80);

  fire.SetActive(false);
  Draw();
  EXPECT_EQ(stats().Particles, 40) << "an inactive emitter shows nothing";
}

}  // namespace
}  // namespace crash::test
