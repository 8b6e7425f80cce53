// The quality levels in the renderer: each tier's knobs (the cheap choices on a software
// rasteriser), and what a lower level changes in a drawn frame: nearer fog with less drawn behind
// it, a smaller shadow map, fewer particles; every surface shader variant builds, and the ambient
// light comes from the hemisphere a face looks into. Every test leaves the level at its default.

#include <gtest/gtest.h>

#include "platform/engine/QualitySettings.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/ShaderProgram.h"
#include "support/OffscreenScene.h"

namespace crash::test {
namespace {

// One row: the level and the software flag go in, and the tier, shadow map size and filter are
// expected back.
struct TierCase {
  int Level;
  bool Software;
  QualityTier Tier;
  int ShadowMapSize;
  ShadowFilter Shadows;
};

TEST(RenderQualityTest, EachLevelFallsInItsTierAndSoftwareGetsTheCheapShadows) {
  // Levels pair up into tiers: 0 and 1 are Low, 2 and 3 Medium, 4 and 5 High. Software rendering
  // costs nothing extra at Low, loses the bilinear filter at Medium, and at High drops from 1024
  // with soft shadows to 768 with bilinear ones.
  const TierCase cases[] = {
      {0, false, QualityTier::Low, 512, ShadowFilter::Nearest},
      {1, true, QualityTier::Low, 512, ShadowFilter::Nearest},
      {2, false, QualityTier::Medium, 768, ShadowFilter::Bilinear},
      {3, true, QualityTier::Medium, 768, ShadowFilter::Nearest},
      {4, false, QualityTier::High, 1024, ShadowFilter::Soft},
      {5, true, QualityTier::High, 768, ShadowFilter::Bilinear},
  };
  for (const TierCase& c : cases) {
    SCOPED_TRACE(c.Level);
    const RenderQuality q = RenderQuality::For(c.Level, c.Software);
    EXPECT_EQ(q.Tier, c.Tier);
    EXPECT_EQ(q.ShadowMapSize, c.ShadowMapSize);
    EXPECT_EQ(q.Shadows, c.Shadows);
  }
  const RenderQuality low = RenderQuality::For(0, false), high = RenderQuality::For(5, false);
  EXPECT_LT(low.ParticleShare, high.ParticleShare);
  EXPECT_LT(low.DrawDistanceShare, high.DrawDistanceShare);
  EXPECT_EQ(high.ParticleShare, 1) << "the default level draws everything the scenes ask for";
  EXPECT_EQ(high.DrawDistanceShare, 1);
}

class QualityFrameTest : public OffscreenScene {
 protected:
  // The level is static state that outlives the fixture, so without this reset the tests that
  // follow in the same run would start at a low level.
  ~QualityFrameTest() override { QualitySettings::SetLevel(QualitySettings::kHighest); }
};

TEST_F(QualityFrameTest, ALowLevelDrawsLessFarAwayWithASmallerShadowMap) {
  Camera& camera = AddCamera({0, 0, 0}, {0, 0, 1});
  camera.FogStart = 100;
  camera.FogEnd = 300;
  AddSun();
  // Centred at 250, between the fog's start at 100 and its end at 300, so it is drawn at the
  // default level and lost once the fog end moves nearer than the sphere.
  AddShape("Far", ProceduralShape::Sphere(5), {0, 0, 250}, {0.9f, 0.2f, 0.2f});
  Draw();
  EXPECT_EQ(stats().DrawnRenderers, 1) << "inside the fog at the default level";
  // Copied before the level changes, since the renderer's quality follows the level at the next
  // drawn frame.
  const int defaultMap = renderer().Quality().ShadowMapSize;

  QualitySettings::SetLevel(0);
  Draw();
  EXPECT_EQ(stats().DrawnRenderers, 0) << "past the nearer fog's end";
  EXPECT_EQ(renderer().Quality().ShadowMapSize, 512);
  EXPECT_LT(512, defaultMap);

  QualitySettings::SetLevel(QualitySettings::kHighest);
  Draw();
  EXPECT_EQ(stats().DrawnRenderers, 1) << "a change back shows at the next frame";
}

TEST_F(QualityFrameTest, ALowLevelEmitsAboutItsShareOfTheParticles) {
  ParticleSettings s;
  // With no steady rate, a long lifetime and a cap well above the burst, the count after Play is
  // the burst alone, so the level's share is the one thing that can change it.
  s.Rate = 0;
  s.Burst = 1000;
  s.Lifetime = 100;
  s.PlayOnEnable = false;
  s.MaxParticles = 10000;
  SceneObject& o = world.CreateObject("Emitter");
  auto* emitter = o.AddComponent<ParticleEmitter>(s);
  emitter->Play();
  EXPECT_EQ(emitter->ParticleCount(), 1000u);
  QualitySettings::SetLevel(0);
  // Removes the first 1000 particles; otherwise they would be counted along with the reduced
  // burst.
  emitter->Clear();
  emitter->Play();
  const float share = RenderQuality::For(0, false).ParticleShare;
  // The tolerance of 1 allows for rounding the share to whole particles.
  EXPECT_NEAR(static_cast<float>(emitter->ParticleCount()), 1000 * share, 1);
}

TEST_F(QualityFrameTest, EverySurfaceShaderVariantBuilds) {
  for (bool textured : {false, true})
    for (SurfaceShadows shadows : {SurfaceShadows::None, SurfaceShadows::One, SurfaceShadows::Soft}) {
      // Two texture choices times three shadow modes make six programs. The temporary source
      // strings live until the end of this declaration, so the c_str pointers stay valid while the
      // constructor runs.
      const ShaderProgram program("surface", SceneShaders::SurfaceVertex(textured, shadows).c_str(),
                                  SceneShaders::SurfaceFragment(textured, shadows).c_str());
      EXPECT_TRUE(program.IsValid()) << "textured " << textured << ", shadows " << static_cast<int>(shadows);
    }
}

TEST_F(QualityFrameTest, FacesLookingUpTakeTheSkysAmbientAndFacesLookingDownTheGrounds) {
  SceneObject& sun = AddSun();
  Light& light = *sun.GetComponent<Light>();
  light.Intensity = 0;  // ambient alone
  light.Ambient = {0.3f, 0.5f, 0.9f, 1};
  // Red and blue swap places between the two ambients, so each face shows which one it took.
  light.GroundAmbient = {0.9f, 0.5f, 0.2f, 1};
  AddShape("Slab", ProceduralShape::Box({20, 0.2f, 20}), {}, {1, 1, 1});
  // The small z offset keeps the view direction from being exactly vertical.
  Camera& above = AddCamera({0, 3, 0.01f}, {0, 0, 0});
  const Rgb top = At(Draw(), above, {0, 0.1f, 0});
  // Switched off so that the next frame is drawn by the camera below.
  above.Object().SetActive(false);
  Camera& below = AddCamera({0, -3, 0.01f}, {0, 0, 0});
  const Rgb bottom = At(Draw(), below, {0, -0.1f, 0});
  EXPECT_GT(top.B, top.R + 60) << "the sky's blue on the top face";
  EXPECT_GT(bottom.R, bottom.B + 60) << "the ground's warm bounce on the underside";
}

}  // namespace
}  // namespace crash::test
