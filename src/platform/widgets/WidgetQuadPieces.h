#pragma once
// How one textured quad of a widget draws cheaply on a rasteriser that pays for every pixel it
// shades (the software one above all): where the texels the quad samples vary only from row to
// row (plain colours, the middles of sliced panels, vertical fades), it becomes strips of vertex
// colours that need no texture; otherwise it is cut along blocks of texels: blocks of one colour
// (the inside of a disc) draw as that colour without a texture and clear ones (the corners of a
// circle) not at all. Either way the pixels come out as the texture's linear filtering would
// give them.

#include <vector>

#include "platform/engine/Math.h"
#include "platform/widgets/WidgetMesh.h"

namespace crash {

/// A part of a quad in the same local space: textured (with the part of the quad's UV it
/// covers), or, when Texture is nullptr, a vertical blend from Bottom (at Min.y) to Top (at
/// Max.y) in premultiplied colours, not yet tinted.
struct WidgetQuadPiece {
  const WidgetTexture* Texture;
  Vec2 Min, Max;
  UvRect Uv;
  Color Bottom, Top;
};

/// Appends the pieces `quad` draws as to `out` (none when all it covers is clear). Blocks are cut
/// only for a quad drawn `axisAligned`: their seams meet in T-junctions, which a turned quad's
/// rounding would crack; strips share whole edges and are cut either way.
void SplitIntoPieces(const WidgetQuad& quad, bool axisAligned, std::vector<WidgetQuadPiece>& out);

}  // namespace crash
