#pragma once
// Registers the render layer's component types and their file fields:
//   MeshRenderer    color, specular                (the first material)
//   ProceduralMesh  shape (Box, Cylinder, Capsule, Sphere, Wedge, Extrusion), size, radius,
//                   height, segments, faceted, outline (points [x, y, 0] in the XY plane)
//   Camera          fieldOfView, nearClipPlane, farClipPlane, backgroundColor, skyColor,
//                   fogStart, fogEnd, depth
//   Light           color, intensity, ambient
//   MeshFilter      (no fields: ProceduralMesh or code fills it)

namespace crash {

void RegisterRenderComponents();

}  // namespace crash
