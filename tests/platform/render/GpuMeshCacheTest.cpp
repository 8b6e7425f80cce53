// The GPU copies of meshes: a mesh replaced every frame (a skinned rider) refills its buffers in
// place instead of taking new ones, a mesh others still hold is never overwritten, and a mesh
// that changes every frame still throws its shadow.

#include <gtest/gtest.h>

#include "platform/engine/MeshFilter.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/MeshBuilder.h"
#include "support/OffscreenScene.h"

namespace crash::test {
namespace {

// A box whose top is pushed up by `lift`, as a pose changes a skinned mesh's vertices.
std::shared_ptr<const Mesh> Posed(float lift) {
  Mesh mesh = MeshBuilder::Box({1, 1, 1});
  for (Vec3& p : mesh.Positions)
    if (p.y > 0) p.y += lift;
  return std::make_shared<const Mesh>(std::move(mesh));
}

// Comparison only needs a GL context; the offscreen scene gives one.
class GpuMeshCacheTest : public OffscreenScene {};

TEST_F(GpuMeshCacheTest, AMeshReplacedEveryFrameKeepsItsBuffers) {
  GpuMeshCache cache;
  const int owner = 0;
  std::shared_ptr<const Mesh> mesh = Posed(0);
  cache.Get(mesh, &owner);
  const std::size_t bytes = cache.BufferBytes();
  for (int frame = 1; frame <= 200; ++frame) {
    mesh = Posed(static_cast<float>(frame % 7) * 0.1f);  // the old pose goes as the new one comes
    const GpuMesh& gpu = cache.Get(mesh, &owner);
    EXPECT_NEAR(gpu.LocalBounds.Max.y, 0.5f + static_cast<float>(frame % 7) * 0.1f, 1e-5f);
    cache.Collect();
  }
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.Uploads(), 1u) << "refilled, never made anew";
  EXPECT_EQ(cache.BufferBytes(), bytes) << "GPU memory does not grow";
}

TEST_F(GpuMeshCacheTest, AMeshSomeoneElseStillHoldsIsNotOverwritten) {
  GpuMeshCache cache;
  const int first = 0, second = 0;
  std::shared_ptr<const Mesh> shared = Posed(0);
  cache.Get(shared, &first);
  cache.Get(shared, &second);
  std::shared_ptr<const Mesh> next = Posed(1);
  cache.Get(next, &first);
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(cache.Uploads(), 2u);
  EXPECT_NEAR(cache.Get(shared, &second).LocalBounds.Max.y, 0.5f, 1e-5f) << "still the shared mesh";
}

TEST_F(GpuMeshCacheTest, ALargerPoseGrowsTheBuffersOnceAndTheyStayThatSize) {
  GpuMeshCache cache;
  const int owner = 0;
  std::shared_ptr<const Mesh> mesh = std::make_shared<const Mesh>(MeshBuilder::Box({1, 1, 1}));
  cache.Get(mesh, &owner);
  const std::size_t small = cache.BufferBytes();
  mesh = std::make_shared<const Mesh>(MeshBuilder::Sphere(1, 16));
  cache.Get(mesh, &owner);
  const std::size_t large = cache.BufferBytes();
  EXPECT_GT(large, small);
  mesh = std::make_shared<const Mesh>(MeshBuilder::Box({1, 1, 1}));
  cache.Get(mesh, &owner);
  EXPECT_EQ(cache.BufferBytes(), large) << "kept, ready for the next large pose";
  EXPECT_EQ(cache.Uploads(), 1u);
}

// Replaces its object's mesh every frame, as the animation layer's skinned mesh renderer does.
class PoseEveryFrame : public Component {
 public:
  void LateUpdate() override {
    ++m_Frame;
    Object().GetComponent<MeshFilter>()->SharedMesh = Posed(static_cast<float>(m_Frame % 5) * 0.05f);
  }

 private:
  int m_Frame = 0;
};

TEST_F(GpuMeshCacheTest, AMeshPosedEveryFrameCastsItsShadowWithoutGrowingGpuMemory) {
  Camera& camera = AddCamera({0, 6, -6}, {0, 0, 0});
  AddSun({90, 0, 0});
  AddShape("Ground", ProceduralShape::Box({30, 1, 30}), {0, -0.5f, 0}, {0.8f, 0.8f, 0.8f});
  SceneObject& rider = world.CreateObject("Rider");
  rider.GetNode().SetPosition({0, 2.5f, 0});
  rider.AddComponent<MeshFilter>();
  rider.AddComponent<MeshRenderer>(Color{0.3f, 0.3f, 0.9f});
  rider.AddComponent<PoseEveryFrame>();
  Run(3);
  const std::size_t bytes = renderer().Meshes().BufferBytes();
  const Image image = Run(60);
  EXPECT_EQ(renderer().Meshes().BufferBytes(), bytes);
  EXPECT_EQ(stats().BatchedRenderers, 1) << "the ground; the rider never stands still";
  const Rgb shadow = At(image, camera, {0, 0, 0.2f});
  const Rgb lit = At(image, camera, {3, 0, 0});
  EXPECT_GT(Brightness(lit), Brightness(shadow) + 60) << "the rider's shadow on the ground";
}

}  // namespace
}  // namespace crash::test
