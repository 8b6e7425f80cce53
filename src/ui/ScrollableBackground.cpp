/*
 * Moves its object along z by an offset computed anew from the game time each frame, so no error
 * adds up.
 */
#include "ui/ScrollableBackground.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

/// `t` wrapped into 0 <= value < `length`.
double Repeat(double t, double length) {
  if (length <= 0) return 0;
  // Rounding down also wraps negative values: t = -1 with length 4 gives -1 + 1 * 4 = 3.
  const double value = t - std::floor(t / length) * length;
  // Rounding can turn a tiny negative t into exactly `length`.
  return value >= length ? 0 : value;
}

}  // namespace

void ScrollableBackground::Register() {
  ComponentRegistry::Instance()
      .Register<ScrollableBackground>("ScrollableBackground")
      .Field("scrollSpeed", &ScrollableBackground::m_ScrollSpeed)
      .Field("tileSize", &ScrollableBackground::m_TileSize);
}

void ScrollableBackground::Update() {
  Node& node = Object().GetNode();
  // Taken at the first update, after the scene has placed the object.
  if (!m_StartPosition) m_StartPosition = node.Position();
  const double offset = Repeat(GetWorld().GetTime().GameTime() * m_ScrollSpeed, m_TileSize);
  node.SetPosition(*m_StartPosition + Vec3{0, 0, 1} * static_cast<float>(offset));
}

}  // namespace crash
