/*
 * Turns a numeric quality level into the full set of renderer settings. Current reads the level
 * held by QualitySettings and passes it to For, which picks a tier with TierOf and fills in every
 * field for it. Nothing is remembered between calls, so equal inputs give equal results, and the
 * renderer can compare a new result with its old one to see whether anything has to be rebuilt.
 */
#include "platform/render/RenderQuality.h"

#include "platform/engine/QualitySettings.h"

namespace crash {

// No range check is needed: negative levels fall into Low, and everything above 3 into High.
QualityTier RenderQuality::TierOf(int level) {
  if (level <= 1) return QualityTier::Low;
  if (level <= 3) return QualityTier::Medium;
  return QualityTier::High;
}

RenderQuality RenderQuality::For(int level, bool softwareRasterizer) {
  RenderQuality q;
  q.Tier = TierOf(level);
  switch (q.Tier) {
    case QualityTier::Low:
      q.ShadowMapSize = 512;
      q.Shadows = ShadowFilter::Nearest;
      q.ParticleShare = 0.35f;
      q.DrawDistanceShare = 0.6f;
      q.Textures = TextureFilter::Bilinear;
      break;
    case QualityTier::Medium:
      q.ShadowMapSize = 768;
      q.Shadows = softwareRasterizer ? ShadowFilter::Nearest : ShadowFilter::Bilinear;
      q.ParticleShare = 0.7f;
      q.DrawDistanceShare = 0.8f;
      q.Textures = TextureFilter::Mipmapped;
      break;
    case QualityTier::High:
      q.ShadowMapSize = softwareRasterizer ? 768 : 1024;
      q.Shadows = softwareRasterizer ? ShadowFilter::Bilinear : ShadowFilter::Soft;
      q.ParticleShare = 1;
      q.DrawDistanceShare = 1;
      // Blending between mipmaps doubles a software rasteriser's texture reads.
      q.Textures = softwareRasterizer ? TextureFilter::Mipmapped : TextureFilter::Anisotropic;
      break;
  }
  return q;
}

RenderQuality RenderQuality::Current(bool softwareRasterizer) {
  return For(QualitySettings::Level(), softwareRasterizer);
}

}  // namespace crash
