#pragma once
// A submesh waiting to be drawn, and which of them share one instanced draw call. A rasteriser on
// the CPU pays for every draw call's setup whatever its size, so the limbs of ten alike bodies
// cost about what one body's do once they go in one call per piece.

#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

#include "platform/engine/Bounds.h"
#include "platform/engine/Math.h"

namespace crash {

struct GpuMesh;
struct Material;

struct DrawItem {
  const GpuMesh* Gpu;
  std::size_t Submesh;
  const Material* Surface;
  const Mat4* Model;  // null: the vertices are in world space already (a static batch)
  GLuint Texture;     // 0: none
  float Distance;     // from the camera to the middle of the box, metres
  bool Mirrored;      // the model matrix turns the faces inside out
  const Bounds* Box;  // world box of the whole object (or batch)
};

/// The same triangles (in their own space): enough to share a draw into the shadow map.
bool SameGeometry(const DrawItem& a, const DrawItem& b);
/// The same triangles, winding and surface: enough to share a draw onto the screen.
bool SameLook(const DrawItem& a, const DrawItem& b);

/// Moves every item up to just behind the last earlier one `alike` to it, so alike items stand
/// together; otherwise the order stays (groups in the order of their first members).
void GroupAlike(std::vector<DrawItem>& items, bool (*alike)(const DrawItem&, const DrawItem&));

}  // namespace crash
