#pragma once
// What the renderer does at each quality level (QualitySettings): three tiers, low (levels 0
// and 1), medium (2 and 3) and high (4 and 5, the default), each with its shadow map size and
// filtering, share of particles, draw distance and texture filtering. A software rasteriser
// (the CPU draws every pixel) gets the cheap choices of its tier: a smaller map, at most one
// filtered shadow lookup a pixel and no blending between mipmaps.

namespace crash {

enum class QualityTier { Low, Medium, High };

/// How a surface pixel reads the shadow map.
enum class ShadowFilter {
  Nearest,   // the one nearest texel: hard, stepped edges
  Bilinear,  // one lookup comparing the four nearest texels, blended: edges one texel soft
  Soft,      // four such lookups around the pixel (a 3 × 3 texel area): wide, smooth edges
};

/// How textures are sampled as they shrink into the distance.
enum class TextureFilter {
  Bilinear,     // the full-size picture only: cheap, shimmering far away
  Mipmapped,    // the nearest smaller copy
  Anisotropic,  // blended between copies, sharp along surfaces seen at a glancing angle
};

struct RenderQuality {
  QualityTier Tier = QualityTier::High;
  int ShadowMapSize = 768;
  ShadowFilter Shadows = ShadowFilter::Bilinear;
  /// Of the particles each emitter would emit.
  float ParticleShare = 1;
  /// Of each camera's fog distances: nearer fog, and less drawn behind it.
  float DrawDistanceShare = 1;
  TextureFilter Textures = TextureFilter::Anisotropic;

  static QualityTier TierOf(int level);
  static RenderQuality For(int level, bool softwareRasterizer);
  /// At the level QualitySettings holds now.
  static RenderQuality Current(bool softwareRasterizer);

  bool operator==(const RenderQuality&) const = default;
};

}  // namespace crash
