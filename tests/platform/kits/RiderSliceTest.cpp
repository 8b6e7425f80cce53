// The blade's real job: cutting the rider model in two, through the body at the heights and
// angles a blade meets it.

#include <gtest/gtest.h>

#include <ostream>

#include "MeshChecks.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/kits/MeshSlicer.h"

namespace crash {
namespace {

struct RiderCut {
  const char* Name;
  /// Where the plane crosses the rider's upright axis, as a fraction of its height from the feet.
  float Height;
  /// The blade's angle about Z, degrees.
  float Tilt;
};

void PrintTo(const RiderCut& c, std::ostream* os) { *os << c.Name; }

class RiderSlice : public ::testing::TestWithParam<RiderCut> {
 protected:
  static std::shared_ptr<const Mesh> Rider() {
    static AnimationAssets assets(CRASHLINE_ASSETS_DIR);
    const auto model = assets.SkinnedMesh("Rider");
    return model ? model->BindMesh : nullptr;
  }
};

TEST_P(RiderSlice, GivesTwoClosedHalvesThatMakeUpTheRider) {
  const auto rider = Rider();
  ASSERT_TRUE(rider) << "no rider model";
  ASSERT_EQ(test::ClosedMeshProblem(*rider), "") << "the rider model itself is open";
  const Bounds bounds = rider->ComputeBounds();
  const Vec3 point{bounds.Center().x, Lerp(bounds.Min.y, bounds.Max.y, GetParam().Height), bounds.Center().z};
  const Vec3 normal = Quat::Euler(0, 0, GetParam().Tilt) * Vec3::Up();
  const int cap = static_cast<int>(rider->Submeshes.size());
  const SliceResult cut = SliceMesh(*rider, point, normal, cap);
  ASSERT_TRUE(cut.Cut);
  for (const Mesh* half : {cut.Upper.get(), cut.Lower.get()}) {
    EXPECT_EQ(test::ClosedMeshProblem(*half), "");
    ASSERT_EQ(half->Submeshes.size(), rider->Submeshes.size() + 1);
    EXPECT_FALSE(half->Submeshes.back().empty());
  }
  const double whole = rider->Volume();
  EXPECT_GT(cut.Upper->Volume(), 0);
  EXPECT_GT(cut.Lower->Volume(), 0);
  EXPECT_NEAR(cut.Upper->Volume() + cut.Lower->Volume(), whole, whole * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, RiderSlice,
                         ::testing::Values(RiderCut{"AcrossTheWaist", 0.5f, 0}, RiderCut{"AcrossTheChestAndArms", 0.7f, 0},
                                           RiderCut{"SlantedThroughTheBody", 0.55f, 35},
                                           RiderCut{"SteeplyThroughTheLegs", 0.3f, -70},
                                           RiderCut{"UpsideDownBlade", 0.6f, 179}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace crash
