#pragma once
// Registers the render layer's component types and their file fields:
//   MeshRenderer    color, specular, texture, textureScale (the first material); colors (one
//                   material per colour); castShadows
//   ProceduralMesh  shape (Box, Cylinder, Capsule, Sphere, Wedge, Extrusion), size, radius,
//                   height, segments, faceted, outline (points [x, y, 0] in the XY plane)
//   Camera          fieldOfView, nearClipPlane, farClipPlane, backgroundColor, skyColor,
//                   fogStart, fogEnd, depth
//   Light           color, intensity, ambient
//   ParticleEmitter preset (Fire, Explosion, Fireworks, Blood: first, then the settings it
//                   changes), rate, burst, burstInterval, burstSpread, duration, lifetime,
//                   lifetimeJitter, startSpeed, speedJitter, startSize, endSize, startColor,
//                   startColorAlt, colorPerBurst, endColor, gravityScale, drag, shape (Point,
//                   Sphere, Cone), shapeRadius, coneAngle, additive, playOnEnable, maxParticles
//   MeshFilter      (no fields: ProceduralMesh or code fills it)

namespace crash {

void RegisterRenderComponents();

}  // namespace crash
