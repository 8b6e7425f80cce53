// Particles on screen: soft round spots facing the camera, blended or adding up, however many
// there are (the buffers grow from one particle to thousands between frames).

#include <gtest/gtest.h>

#include "support/OffscreenScene.h"
#include "platform/render/ParticleEmitter.h"

namespace crash::test {
namespace {

constexpr float kSize = 1.6f;  // metres across

class ParticleDrawingTest : public OffscreenScene {
 protected:
  void SetUp() override {
    OffscreenScene::SetUp();
    camera = &AddCamera({0, 0, -5}, {0, 0, 0});
  }

  /// A still emitter making `count` particles of one colour and size when played.
  ParticleEmitter& AddEmitter(Vec3 position, int count, Color color, bool additive) {
    ParticleSettings s;
    s.Rate = 0;
    s.Burst = count;
    s.Lifetime = 100;
    s.LifetimeJitter = 0;
    s.StartSpeed = 0;
    s.StartSize = s.EndSize = kSize;
    s.StartColor = s.StartColorAlt = color;
    s.EndColor = {1, 1, 1, 1};
    s.Shape = ParticleShape::Point;
    s.Additive = additive;
    s.PlayOnEnable = false;
    s.MaxParticles = count;
    SceneObject& o = world.CreateObject("Emitter");
    o.GetNode().SetPosition(position);
    return *o.AddComponent<ParticleEmitter>(s);
  }

  Camera* camera = nullptr;
};

TEST_F(ParticleDrawingTest, OneBlendedSpotThenThousandsAddingUp) {
  const Vec3 red{-1.2f, 0, 0}, green{1.2f, 0, 0};
  ParticleEmitter& blood = AddEmitter(red, 1, {0.9f, 0.1f, 0.1f, 1}, false);
  ParticleEmitter& sparks = AddEmitter(green, 3000, {0.01f, 0.05f, 0.01f, 1}, true);
  const Image sky = Draw();

  blood.Play();
  const Image one = Draw();
  EXPECT_EQ(stats().Particles, 1);
  const Rgb middle = At(one, *camera, red);
  EXPECT_GT(middle.R, middle.G + 100) << "full colour in the middle";
  const Rgb inside = At(one, *camera, red + Vec3{0.3f * kSize, 0, 0});
  EXPECT_GT(inside.R, inside.G) << "towards the rim still showing";
  const Vec3 corner = red + Vec3{0.42f * kSize, 0.42f * kSize, 0};
  EXPECT_EQ(Brightness(At(one, *camera, corner)), Brightness(At(sky, *camera, corner))) << "round: nothing in the quad's corner";

  sparks.Play();
  const Image many = Draw();
  EXPECT_EQ(stats().Particles, 3001);
  EXPECT_EQ(stats().DrawCalls, 2 + 2) << "the sky and sun, then the additive ones and the blended one";
  const Rgb added = At(many, *camera, green);
  EXPECT_GT(added.G, 250) << "three thousand faint specks add up to full green";
  EXPECT_GT(At(many, *camera, red).R, middle.G + 100) << "the first spot is still drawn";
}

}  // namespace
}  // namespace crash::test
