#pragma once
// A scene object that slides along the world's forward axis (z) in a repeating cycle: each frame
// it stands at its first position plus repeat(game time × m_ScrollSpeed, m_TileSize) along z, so
// a background tiled every m_TileSize units seems to scroll without end. The three boundary
// volumes are kept for scenes that mark them; nothing reads them.

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

/// An axis-aligned box: its centre and size.
struct BoundaryVolume {
  Vec3 Center;
  Vec3 Size;
};

class ScrollableBackground : public Component {
 public:
  float m_ScrollSpeed = 0;
  float m_TileSize = 1;
  BoundaryVolume m_VisibleBoundary;
  BoundaryVolume m_PlayerMoveBoundary;
  BoundaryVolume m_EnemySpawnBoundary;

  static void Register();

  const BoundaryVolume& VisibleBoundary() const { return m_VisibleBoundary; }
  const BoundaryVolume& PlayerMoveBoundary() const { return m_PlayerMoveBoundary; }
  const BoundaryVolume& EnemySpawnBoundary() const { return m_EnemySpawnBoundary; }

  void Update() override;

 private:
  std::optional<Vec3> m_StartPosition;
};

}  // namespace crash
